#include "ui/unlock/PropPopup.h"

#include "combat/props/PropsInformation.h"
#include "combat/props/PropsManager.h"
#include "match/controller/GameManager.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/common/Edition.h"
#include "ui/panels/UIPanelManager.h"

// The icon is named by the English catalogue name; the description is the catalogue's own
// text, so the popup says what the shop says (durations included).
std::string PropPopup::IconOf(PropType kind) {
    return "Prop/" + std::string(PropsInformation::Split(PropsInformation::EngInformation(kind)).name);
}

std::string PropPopup::DescriptionOf(PropType kind) {
    return std::string(PropsInformation::Split(PropsInformation::Information(kind, IsChineseEdition())).description);
}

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
