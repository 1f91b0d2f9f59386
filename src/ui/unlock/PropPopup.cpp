/*
 * Shared base of the prop popups: it turns a prop kind into icon and text, gives units, and pauses
 * and resumes the match. Init stores the kind that Give later hands out, so it has to run first.
 * Close goes through the panel stack, and OnExit resumes the match.
 */
#include "ui/unlock/PropPopup.h"

#include "combat/props/PropsManager.h"
#include "match/controller/GameManager.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/common/Edition.h"
#include "ui/panels/UIPanelManager.h"

namespace {
struct PropTexts {
    const char* icon;
    const char* chinese;
    const char* english;
};
// Indexed by the numeric value of PropType, so rows must follow the enum's order; a kind added
// without a row would get null strings.
constexpr PropTexts kTexts[kPropTypeCount] = {
    {"Prop/Epinephrine", "肾上腺素：短时间内大幅提升移动速度", "Epinephrine: run much faster for a short while"},
    {"Prop/Shield", "护盾：挡住一次攻击", "Shield: blocks one attack"},
    {"Prop/Trap", "陷阱：放下一个夹子，困住踩中的人", "Trap: set a snare that holds whoever steps in"},
    {"Prop/Radar", "雷达：短时间内看到所有人的位置", "Radar: see where everyone is for a while"},
    {"Prop/InvisibleCloak", "隐身衣：短时间内不被看见", "Cloak: stay unseen for a while"},
};

const PropTexts& TextsOf(PropType kind) {
    const int i = static_cast<int>(kind);
    // A value outside the table falls back to row 0.
    return kTexts[i >= 0 && i < kPropTypeCount ? i : 0];
}
}  // namespace

const char* PropPopup::IconOf(PropType kind) { return TextsOf(kind).icon; }
const char* PropPopup::DescriptionOf(PropType kind) { return Tr(TextsOf(kind).chinese, TextsOf(kind).english); }

void PropPopup::Init(PropType kind) {
    prop = kind;
    // A popup that wired no image or text simply skips that part.
    if (engine::ui::Image* image = propImage.Get()) image->sprite = IconOf(kind);
    if (engine::ui::Text* text = descriptionText.Get()) text->text = DescriptionOf(kind);
}

void PropPopup::Give(int units) { PropsManager::Instance()->GetProp(prop, units); }

// PopPanel is not told which panel to remove, so this popup must be on top when it closes.
void PropPopup::Close() { UIPanelManager::Instance().PopPanel(); }

void PropPopup::PauseMatch() {
    if (GameManager* match = world().FindObjectOfType<GameManager>()) match->GameStop();
}

void PropPopup::OnExit() {
    if (GameManager* match = world().FindObjectOfType<GameManager>()) match->GameContinue();
    Hide();
}
