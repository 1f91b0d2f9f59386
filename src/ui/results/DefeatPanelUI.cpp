#include "ui/results/DefeatPanelUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "combat/audio/AudioManager.h"
#include "foundation/panels/ResultFlags.h"
#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/schedule/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/common/CurrentLevel.h"
#include "ui/common/ScreenParts.h"
#include "ui/hud/GameUI.h"
#include "ui/menu/SceneMainUI.h"
#include "ui/panels/UIPanelManager.h"
#include "ui/services/AdRequests.h"

namespace {
constexpr float kContinuePulse = 1.1f;
constexpr float kContinuePulseSeconds = 0.5f;
constexpr float kButtonsGrowSeconds = 0.5f;
constexpr float kMessagesGrowSeconds = 0.3f;
constexpr float kImageGrowSeconds = 0.15f;
constexpr int kChaseMusic = 101;

void Grow(engine::GameObject* object, float seconds) {
    if (!object) return;
    engine::KillTweensOf(object->Id());
    screen::SetScale(object, 0);
    engine::DoScale(object->transform(), {1, 1, 1}, seconds);
}
}  // namespace

void DefeatPanelUI::Init() {
    if (isInit) return;
    isInit = true;
    playAgain = screen::Child(*this, "buttons/PlayAgain");
    skipLevel = screen::Child(*this, "buttons/SkipLevel");
    upgradeBtn = screen::Child(*this, "buttons/Upgrade");
    zombieText = screen::Child(*this, "Datas/BG/Z");
    humanText = screen::Child(*this, "Datas/BG/H");
    defeatImage = screen::Child(*this, "BG/defeat");
    bg = screen::Part<engine::ui::Image>(*this, "Datas/BG");
    circle = screen::Child(*this, "circle");
    ctimer = screen::Part<engine::ui::Image>(*this, "circle/ctimer");
    ctext = screen::Part<engine::ui::Text>(*this, "circle/ctext");
    skipButton = screen::WireButton(*this, "buttons/SkipLevel", [this] { OnSkipLevelClicked(); });
    screen::WireButton(*this, "buttons/PlayAgain", [this] { OnPlayAgainClicked(); });
    upgradeButton = screen::WireButton(*this, "buttons/Upgrade", [this] { OnUpgradeClicked(); });
    screen::Pulse(skipLevel.Get(), kContinuePulse, kContinuePulseSeconds);
    secondTimer.SetFinish();
}

void DefeatPanelUI::OnEnter() {
    Init();
    FindMatch();
    Show();
    SetInput(true);
    secondTimer.ReStart();
    signedTimer = SignedTimer();
    shownSecond_ = -1;
    if (GameManager* match = currentMatch()) match->GameStop();
    const int level = CurrentLevel();
    if (engine::ui::Button* b = upgradeButton.Get()) b->interactable = level > kUpgradeAboveLevel;
    AudioManager::Instance()->ChangeMusicVolume(0);
    const bool killer = PlayerIsKiller();
    screen::SetShown(zombieText.Get(), killer);
    screen::SetShown(humanText.Get(), !killer && !ResultFlags::KillerKill);
    screen::SetShown(bg.Get(), !ResultFlags::KillerKill);
    screen::SetShown(circle.Get(), !killer);
    screen::SetShown(skipLevel.Get(), !killer);
    engine::log::Writef("Level_Defeat %03d", level);
}

void DefeatPanelUI::OnExit() {
    Hide();
    ResultFlags::KillerKill = false;
}

void DefeatPanelUI::Update() {
    signedTimer.OnUpdate(secondTimer.IsFinish);
    secondTimer.OnUpdate(world().time().unscaledDeltaTime);
    if (!signedTimer.lastSate) {
        if (PlayerIsKiller()) {
            secondTimer.SetFinish();
        } else {
            screen::SetScale(playAgain.Get(), 0);
            screen::SetScale(upgradeBtn.Get(), 0);
            screen::SetShown(skipLevel.Get(), true);
            if (engine::ui::Button* b = skipButton.Get()) b->interactable = RewardedVideoIsReady();
            const float remaining = std::clamp(secondTimer.GetRatioRemaining(), 0.0f, 1.0f);
            if (engine::ui::Image* ring = ctimer.Get()) ring->fillAmount = remaining;
            const int seconds = static_cast<int>(std::floor(remaining * kOfferSeconds));
            if (engine::ui::Text* t = ctext.Get(); t && seconds != shownSecond_) {
                char digits[12];
                std::snprintf(digits, sizeof digits, "%d", seconds);
                t->text = digits;
                shownSecond_ = seconds;
            }
        }
    }
    if (signedTimer.IsPressDown) EndOffer();
    // Once the offer is over, Return plays again.
    if (secondTimer.IsFinish && !signedTimer.IsPressDown) ClickOnTapKey("buttons/PlayAgain");
}

void DefeatPanelUI::EndOffer() {
    screen::SetShown(circle.Get(), false);
    screen::SetShown(skipLevel.Get(), false);
    Grow(playAgain.Get(), kButtonsGrowSeconds);
    Grow(upgradeBtn.Get(), kButtonsGrowSeconds);
    Grow(zombieText.Get(), kMessagesGrowSeconds);
    Grow(humanText.Get(), kMessagesGrowSeconds);
    Grow(defeatImage.Get(), kImageGrowSeconds);
}

void DefeatPanelUI::OnSkipLevelClicked() {
    if (!RewardedVideoIsReady()) return;
    HumanBase* player = GameManager::Player();
    const bool revive = player && player->IsDead;
    engine::Handle<DefeatPanelUI> self(this);
    ShowRewardedVideo("revive", [self, revive](bool granted) {
        if (DefeatPanelUI* panel = self.Get(); panel && granted) panel->ContinueMatch(revive);
    });
}

void DefeatPanelUI::ContinueMatch(bool revive) {
    GameManager* match = currentMatch();
    if (ZombieShowTimer* reveal = world().FindObjectOfType<ZombieShowTimer>()) {
        const float elapsed = reveal->GameTimer.timer;
        reveal->GameTimer.ReStart();
        reveal->GameTimer.timer = std::max(elapsed - kContinueClockBack, 0.0f);
    }
    if (match && ZombieShowTimer::ZombiePlayer) match->XuanYun(ZombieShowTimer::ZombiePlayer, kKillerStunSeconds);
    UIPanelManager::Instance().PopPanel();
    screen::SetShown(GameUI::Data.Get(), true);
    if (match) match->ResumeMatch();
    if (revive)
        if (HumanBase* player = GameManager::Player()) player->PlayerRebone();
    AudioManager::Instance()->ChangeMusicVolume(1);
    AudioManager::Instance()->PlayMusic(kChaseMusic, true);
}

void DefeatPanelUI::OnPlayAgainClicked() {
    UIPanelManager::Instance().PopPanel();
    LoadCurrentLevel();
    ShowInterstitial("Inter_retry");
}

void DefeatPanelUI::OnUpgradeClicked() {
    UIPanelManager::Instance().PopPanel();
    SceneMainUI::ShowOnTab(SceneMainUI::kUpgrade, true);
    ShowInterstitial("Inter_upgrade");
}
