/*
 * Offers a random prop for a rewarded video on qualifying levels, and closes itself at once on
 * others. OnEnter wires the parts, checks and records the level, picks the kind, pauses the match
 * and shows the popup; the video's answer then leads to Give and Close in the base class.
 */
#include "ui/unlock/FreePropUI.h"

#include "match/controller/GameManager.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "ui/common/CurrentLevel.h"
#include "ui/common/ScreenParts.h"
#include "ui/services/AdRequests.h"

namespace {
constexpr int kFromAboveLevel = 9;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kMissDelay = 2.5f;
constexpr float kMissGrowSeconds = 0.5f;
}  // namespace

// 10 % 4 is 2, so 10, 14 and 18 pass; 6 also leaves 2 but is not above 9.
bool FreePropUI::LevelOffers(int level) { return level > kFromAboveLevel && level % 4 == 2; }

void FreePropUI::Wire() {
    if (wired_) return;
    wired_ = true;
    propImage = screen::Part<engine::ui::Image>(*this, "PropImage");
    getButton = screen::Child(*this, "getButton");
    missButton = screen::Child(*this, "missButton");
    screen::WireButton(*this, "getButton", [this] { OnGetButtonClicked(); });
    screen::WireButton(*this, "missButton", [this] { OnMissButtonClicked(); });
}

void FreePropUI::OnEnter() {
    Wire();
    const int level = CurrentLevel();
    if (GameManager::LastFreePropLevel() == level || !LevelOffers(level)) return Close();
    // Recorded before the player answers, so declining uses up the offer too.
    GameManager::SetLastFreePropLevel(level);
    Init(static_cast<PropType>(world().random().Range(0, kPropTypeCount)));
    PauseMatch();
    screen::Pulse(getButton.Get(), kPulseScale, kPulseSeconds);
    screen::SetShown(missButton.Get(), false);
    // The delayed call holds a handle to the button instead of `this`, so it does not depend on
    // the popup still existing.
    engine::Handle<engine::GameObject> miss = missButton;
    Invoke(kMissDelay, [miss] {
        screen::SetShown(miss.Get(), true);
        screen::PopIn(miss.Get(), kMissGrowSeconds);
    });
    Show();
}

void FreePropUI::OnGetButtonClicked() {
    engine::Handle<FreePropUI> self(this);
    ShowRewardedVideo("freeitem_game", [self](bool granted) {
        FreePropUI* popup = self.Get();
        // A refused video leaves the popup open; if the popup is gone, nothing is given.
        if (!popup || !granted) return;
        popup->Give(kUnits);
        popup->Close();
    });
}
