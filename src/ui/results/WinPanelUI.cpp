/*
 * Runs the win screen and pays the match's coins. Nothing is paid on entry: an exit button or the
 * doubled reward starts AddMoneyAnimation, Update counts the coins into Money, and the callback
 * stored with the count then leaves the screen. While isAnim is set the buttons refuse clicks, so
 * counts do not overlap. After a doubled payout isClickDoubleBtn makes the exit's own count worth
 * nothing, so the match is not paid twice.
 */
#include "ui/results/WinPanelUI.h"

#include <cmath>
#include <string>

#include "combat/audio/AudioManager.h"
#include "foundation/settings/GameSetting.h"
#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/schedule/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "ui/common/CurrentLevel.h"
#include "ui/common/Edition.h"
#include "ui/common/ScreenParts.h"
#include "ui/menu/SceneMainUI.h"
#include "ui/tutorial/MainGuide.h"
#include "ui/panels/UIPanelManager.h"
#include "ui/services/AdRequests.h"

namespace {
constexpr float kInterstitialDelay = 0.1f;
constexpr float kGrowSeconds = 0.7f;
constexpr float kExitsDelay = 3.5f;
constexpr float kExitsGrowSeconds = 1;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.5f;

// Starts from zero scale at once, even when the growth is delayed, so the object is invisible
// until then. The pulse waits for the growth to complete because both drive the scale, and the
// handle covers an object destroyed in between.
void GrowThenPulse(engine::GameObject* object, float delay, float growSeconds, bool pulse) {
    if (!object) return;
    engine::KillTweensOf(object->Id());
    screen::SetScale(object, 0);
    engine::Handle<engine::GameObject> h(object);
    engine::DoScale(object->transform(), {1, 1, 1}, growSeconds)
        .SetDelay(delay)
        .SetEase(engine::Ease::InOutElastic)
        .OnComplete([h, pulse] {
            if (pulse && h) screen::Pulse(h.Get(), kPulseScale, kPulseSeconds);
        });
}
}  // namespace

void WinPanelUI::Init() {
    if (isInit) return;
    isInit = true;
    text_level = screen::Part<engine::ui::Text>(*this, "Datas/level");
    victory = screen::Child(*this, "Datas/victory");
    gameOverShowText = GameOverShowText(screen::Child(*this, "Datas/victory/strs"), str);
    doubleBtn = screen::Child(*this, "buttons/doubleBtn");
    playAgain = screen::Child(*this, "buttons/PlayAgain");
    nextLevel = screen::Child(*this, "buttons/NextLevel");
    upgrade = screen::Child(*this, "buttons/Upgrade");
    screen::WireButton(*this, "buttons/doubleBtn", [this] { OndoubleBtnClicked(); });
    screen::WireButton(*this, "buttons/PlayAgain", [this] { OnPlayAgainClicked(); });
    screen::WireButton(*this, "buttons/NextLevel", [this] { OnNextLevelClicked(); });
    screen::WireButton(*this, "buttons/Upgrade", [this] { OnUpgradeClicked(); });
    WireWatchAgain();
}

// Falls back to the 30 coins for the result when the match is already gone.
int WinPanelUI::GetMoney() const {
    GameManager* match = currentMatch();
    return match ? GameOverShowText::GetMoney(match->gameDataCount, PlayerIsKiller())
                 : GameOverShowText::kCoinsForTheResult;
}

void WinPanelUI::OnEnter() {
    Init();
    FindMatch();
    const int level = CurrentLevel();
    // Each entry begins undoubled; a flag left from an earlier win would make this one pay
    // nothing.
    isClickDoubleBtn = false;
    if (engine::ui::Text* t = text_level.Get())
        t->text = IsChineseEdition() ? str.LevelChinese : "LEVEL " + std::to_string(level);
    Invoke(kInterstitialDelay, [] { ShowInterstitial("Inter_win"); });
    if (GameManager* match = currentMatch()) match->GameStop();
    Show();
    SetInput(true);
    screen::SetShown(doubleBtn.Get(), true);
    GrowThenPulse(victory.Get(), 0, kGrowSeconds, false);
    if (GameManager* match = currentMatch())
        gameOverShowText.Show(match->gameDataCount, PlayerIsKiller(), GameManager::GoOutHumanSize);
    GrowThenPulse(doubleBtn.Get(), 0, kGrowSeconds, true);
    for (engine::GameObject* exit : {playAgain.Get(), nextLevel.Get()}) GrowThenPulse(exit, kExitsDelay, kExitsGrowSeconds, false);
    GrowThenPulse(upgrade.Get(), kExitsDelay, kExitsGrowSeconds, true);
    // At this one level the upgrade button is the only exit. Deactivating the next-level button
    // also stops the tap key in Update, since ClickOnTapKey presses only active buttons.
    const bool upgradeOnly = level == kUpgradeOnlyLevel;
    screen::SetShown(upgrade.Get(), upgradeOnly);
    screen::SetShown(playAgain.Get(), !upgradeOnly);
    screen::SetShown(nextLevel.Get(), !upgradeOnly);
    AudioManager::Instance()->ChangeMusicVolume(0);
    ShowWatchAgain();
}

void WinPanelUI::AddMoneyAnimation(int value, std::function<void()> ac) {
    animDuration_ = kCountSeconds;
    animValue_ = value;
    // After a doubled payout the count is worth 0 and lasts 0 seconds, so the next Update goes
    // straight to the end and runs the callback without adding coins.
    if (isClickDoubleBtn) animValue_ = 0, animDuration_ = 0;
    animBase_ = GameSetting::Money().Value();
    animElapsed_ = 0;
    animDone_ = std::move(ac);
    isAnim = true;
}

void WinPanelUI::Update() {
    ShowWatchAgain();
    // Comes before the isAnim test, so a count started by the key begins in this same frame;
    // further presses are refused by the click handler.
    ClickOnTapKey("buttons/NextLevel");
    if (!isAnim) return;
    if (animElapsed_ < animDuration_) {
        // Each frame writes the base plus the part reached, rounded up: from 100 with 25 to add, a
        // third of the way gives 8.33 and shows 109. Any other change to Money during the count is
        // overwritten.
        GameSetting::Money().SetValue(animBase_ + static_cast<int>(std::ceil(animValue_ * animElapsed_ / animDuration_)));
        animElapsed_ += world().time().deltaTime;
        return;
    }
    // Writes the exact total, since the last step above may have stopped short of it.
    GameSetting::Money().SetValue(animBase_ + animValue_);
    isAnim = false;
    // The callback is moved out and isAnim cleared before it runs, because it may pop this panel
    // or start a new count, whose state a later cleanup here would wipe.
    std::function<void()> done = std::move(animDone_);
    animDone_ = nullptr;
    if (done) done();
}

void WinPanelUI::OndoubleBtnClicked() {
    if (isAnim || !RewardedVideoIsReady()) return;
    engine::Handle<WinPanelUI> self(this);
    ShowRewardedVideo("double_Settlement", [self](bool granted) {
        WinPanelUI* panel = self.Get();
        if (!granted || !panel) return;
        screen::SetShown(panel->doubleBtn.Get(), false);
        panel->gameOverShowText.DoubleMoney();
        engine::log::Writef("result: coins doubled to %d", 2 * panel->GetMoney());
        panel->AddMoneyAnimation(2 * panel->GetMoney(), [self] {
            // Set only when the count has ended. AddMoneyAnimation reads this flag as it starts,
            // so setting it earlier would turn the doubled payout itself into 0.
            if (WinPanelUI* p = self.Get()) p->isClickDoubleBtn = true;
        });
    });
}

void WinPanelUI::OnPlayAgainClicked() {
    if (isAnim) return;
    // The level is reloaded only after the coins have been counted in. The callback captures
    // nothing, so it does not depend on the panel it pops.
    AddMoneyAnimation(GetMoney(), [] {
        UIPanelManager::Instance().PopPanel();
        LoadCurrentLevel();
    });
}

void WinPanelUI::OnNextLevelClicked() {
    if (isAnim) return;
    AddMoneyAnimation(GetMoney(), [] {
        UIPanelManager::Instance().PopPanel();
        // The level advances here, after the payout, and before the menu opens on its play tab.
        SetCurrentLevel(NextLevel());
        SceneMainUI::ShowOnTab(SceneMainUI::kPlay, true);
    });
}

void WinPanelUI::OnUpgradeClicked() {
    if (isAnim) return;
    AddMoneyAnimation(GetMoney(), [] {
        UIPanelManager::Instance().PopPanel();
        // Advances the level just as the next-level exit does, then opens the upgrade tab before
        // the guide starts on it.
        SetCurrentLevel(NextLevel());
        SceneMainUI::ShowOnTab(SceneMainUI::kUpgrade, false);
        MainGuide::Instance()->OnEnter();  // the first upgrade is taught
    });
}
