#pragma once
// The defeat screen ("DefeatPanel"). A survivor player is offered, for five seconds, a
// rewarded video that continues the match with 20 more seconds (reviving the player's
// character when it was caught); then the screen offers replay and the upgrade screen. A
// killer player gets the replay and upgrade buttons at once. The upgrade button opens the
// upgrade screen at every level; Esc leaves for the menu's play tab.
#include "foundation/timers/MyTimer.h"
#include "foundation/timers/SignedTimer.h"
#include "platform/core/Handle.h"
#include "ui/results/ResultsPanel.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class DefeatPanelUI : public ResultsPanel {
public:
    static constexpr float kOfferSeconds = 5;
    static constexpr float kContinueClockBack = 20;
    static constexpr float kKillerStunSeconds = 2;
    static constexpr const char* kContinuePlacement = "revive";

    void OnEnter() override;
    void OnExit() override;
    void Update() override;

    void OnSkipLevelClicked();
    void OnPlayAgainClicked();
    void OnUpgradeClicked();
    // Esc: the menu's play tab over the finished level.
    void OnBackToMenu();
    // Gives the match 20 more seconds and plays on (the player's character was not caught:
    // a caught one is revived by the services' `Revive` reward instead).
    void ContinueMatch();

    bool offerRunning() const { return !secondTimer.IsFinish; }

private:
    void Init();
    bool ClockRanOutOnPlayer();
    static bool OffersToGoOn();
    void EndOffer();

    bool isInit = false;
    engine::Handle<engine::GameObject> playAgain, skipLevel, upgradeBtn, zombieText, humanText, defeatImage, circle;
    engine::Handle<engine::GameObject> timeUpText;  // in place of the caught text when the clock ran out
    engine::Handle<engine::ui::Button> skipButton, upgradeButton;
    engine::Handle<engine::ui::Image> bg, ctimer;
    engine::Handle<engine::ui::Text> ctext;
    MyTimer secondTimer{kOfferSeconds};
    SignedTimer signedTimer;
    int shownSecond_ = -1;
};
