/*
 * Presents the prop unlocked at a scheduled level and gives one portion at once or a larger one
 * after a rewarded video. OnEnter wires the buttons, records the level, looks up its kind, then
 * pauses and shows, or closes when there is nothing to present.
 */
#include "ui/unlock/UnlockPropUI.h"

#include "match/controller/GameManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/common/CurrentLevel.h"
#include "ui/common/ScreenParts.h"
#include "ui/services/AdRequests.h"

namespace {
struct Unlock {
    int level;
    PropType kind;
};
constexpr Unlock kSchedule[] = {{6, PropType::Epinephrine},
                                {8, PropType::SetTrap},
                                {11, PropType::Shield},
                                {14, PropType::Radar},
                                {18, PropType::InvisibleCloak}};
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.5f;
}  // namespace

// Needs an exact match: 8 gives SetTrap, 7 gives no value. If a level were listed twice, the first
// row would win.
std::optional<PropType> UnlockPropUI::KindForLevel(int level) {
    for (const Unlock& u : kSchedule)
        if (u.level == level) return u.kind;
    return std::nullopt;
}

void UnlockPropUI::Wire() {
    // OnEnter calls this on each opening; wiring again could make one click give units twice.
    if (wired_) return;
    wired_ = true;
    propImage = screen::Part<engine::ui::Image>(*this, "PropImage");
    descriptionText = screen::Part<engine::ui::Text>(*this, "DescriptionText");
    getDoubleButton = screen::Child(*this, "getDoubleButton");
    screen::WireButton(*this, "getOneButton", [this] {
        Give(kUnits);
        Close();
    });
    screen::WireButton(*this, "getDoubleButton", [this] { OnGetDoubleButtonClicked(); });
}

void UnlockPropUI::OnEnter() {
    Wire();
    const int level = CurrentLevel();
    if (GameManager::LastUnlockPropLevel() == level) return Close();
    // Levels without an unlock are recorded too, since the lookup comes after. Just the latest
    // level is remembered.
    GameManager::SetLastUnlockPropLevel(level);
    const std::optional<PropType> kind = KindForLevel(level);
    if (!kind) return Close();
    Init(*kind);
    screen::Pulse(getDoubleButton.Get(), kPulseScale, kPulseSeconds);
    PauseMatch();
    Show();
}

void UnlockPropUI::OnGetDoubleButtonClicked() {
    engine::Handle<UnlockPropUI> self(this);
    ShowRewardedVideo("UnlockProp_GetDouble", [self](bool granted) {
        UnlockPropUI* popup = self.Get();
        // Without a completed video the popup stays, so the single portion can still be taken.
        if (!popup || !granted) return;
        popup->Give(kDoubledUnits);
        popup->Close();
    });
}
