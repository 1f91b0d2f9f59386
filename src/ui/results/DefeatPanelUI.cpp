/*
 * Runs the defeat screen as a countdown followed by a choice of exits. OnEnter stops the match,
 * picks the message and restarts secondTimer. Update feeds that timer's finished state to
 * signedTimer, whose press edge calls EndOffer to swap the offer for the replay and upgrade
 * buttons. Taking the offer leads through a rewarded video either to the revive path or to
 * ContinueMatch, which winds the clock back and resumes play. A player who gets no offer takes the
 * same route with the timer finished at once.
 */
#include "ui/results/DefeatPanelUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "combat/audio/AudioManager.h"
#include "foundation/panels/ResultFlags.h"
#include "match/controller/MatchPuppet.h"
#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchTimeline.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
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

// Kills the object's running tweens before setting the scale to zero, so that an earlier grow
// cannot keep writing the scale against the new one. A null object is skipped, which lets EndOffer
// pass handles without checking them.
void Grow(engine::GameObject* object, float seconds) {
    if (!object) return;
    engine::KillTweensOf(object->Id());
    screen::SetScale(object, 0);
    engine::DoScale(object->transform(), {1, 1, 1}, seconds);
}
}  // namespace

// Looks up the parts and wires the buttons once; the flag matters because OnEnter calls this at
// each entry, and a second pass would wire the clicks and start the pulse again.
void DefeatPanelUI::Init() {
    if (isInit) return;
    isInit = true;
    playAgain = screen::Child(*this, "buttons/PlayAgain");
    skipLevel = screen::Child(*this, "buttons/SkipLevel");
    upgradeBtn = screen::Child(*this, "buttons/Upgrade");
    zombieText = screen::Child(*this, "Datas/BG/Z");
    humanText = screen::Child(*this, "Datas/BG/H");
    timeUpText = screen::Child(*this, "Datas/BG/T");
    defeatImage = screen::Child(*this, "BG/defeat");
    bg = screen::Part<engine::ui::Image>(*this, "Datas/BG");
    circle = screen::Child(*this, "circle");
    ctimer = screen::Part<engine::ui::Image>(*this, "circle/ctimer");
    ctext = screen::Part<engine::ui::Text>(*this, "circle/ctext");
    skipButton = screen::WireButton(*this, "buttons/SkipLevel", [this] { OnSkipLevelClicked(); });
    screen::WireButton(*this, "buttons/PlayAgain", [this] { OnPlayAgainClicked(); });
    screen::WireButton(*this, "buttons/Upgrade", [this] { OnUpgradeClicked(); });
    WireWatchAgain();
    screen::Pulse(skipLevel.Get(), kContinuePulse, kContinuePulseSeconds);
    secondTimer.SetFinish();
}

void DefeatPanelUI::OnEnter() {
    Init();
    FindMatch();
    Show();
    SetInput(true);
    // The offer starts afresh at each entry, including the one OnResume makes. signedTimer is
    // replaced as well, so that the finished state of the last offer cannot hide the edge that
    // ends this one, and shownSecond_ of -1 matches no second, which forces the first digit to be
    // written.
    secondTimer.ReStart();
    signedTimer = SignedTimer();
    shownSecond_ = -1;
    if (GameManager* match = currentMatch()) match->GameStop();
    AudioManager::Instance()->ChangeMusicVolume(0);
    const bool killer = PlayerIsKiller();
    screen::SetShown(zombieText.Get(), killer);
    // A survivor who was never caught lost to the clock: say so, not that they were caught.
    const bool timeUp = !killer && ClockRanOutOnPlayer();
    // A caught survivor gets this text, and a living one whose clock ran out gets timeUpText
    // instead. KillerKill suppresses this text and the backing image; OnPause leaves the flag
    // alone, so a covered and uncovered screen makes the same choice again.
    screen::SetShown(humanText.Get(), !killer && !timeUp && !ResultFlags::KillerKill);
    screen::SetShown(timeUpText.Get(), timeUp);
    if (GameManager* match = currentMatch(); match && match->timeline())
        match->timeline()->Record(MatchEventKind::Caption, nullptr, timeUp ? "time's up" : killer ? "the survivors got away" : "you were caught");
    screen::SetShown(bg.Get(), !ResultFlags::KillerKill);
    screen::SetShown(circle.Get(), OffersToGoOn());
    screen::SetShown(skipLevel.Get(), OffersToGoOn());
    ShowWatchAgain();
}

// A beaten survivor may buy the match more time; an online match's result is its host's.
bool DefeatPanelUI::OffersToGoOn() { return !PlayerIsKiller() && !match_puppet::Active(); }

// Needs both a recorded ClockOut event and a player who is not dead, because a player caught
// earlier may also have a timeline where the clock ran out. Without a match, timeline or player
// the answer is false, and a survivor is then told of being caught.
bool DefeatPanelUI::ClockRanOutOnPlayer() {
    GameManager* match = currentMatch();
    const HumanBase* player = GameManager::Player();
    return match && match->timeline() && match->timeline()->Count(MatchEventKind::ClockOut) > 0 && player &&
           !player->IsDead;
}

void DefeatPanelUI::OnExit() {
    Hide();
    ResultFlags::KillerKill = false;
}

void DefeatPanelUI::Update() {
    ShowWatchAgain();
    // Esc counts only while this panel is on top of the stack, so a popup above it does not also
    // send the player to the menu. The return keeps the rest of the frame from running on a panel
    // that was just popped.
    if (engine::Input::GetKeyDown(engine::Key::Escape) && UIPanelManager::Instance().TopName() == UIPanelType::DefeatPanel) {
        OnBackToMenu();
        return;
    }
    // signedTimer reads the finished state before the countdown advances, so the end of the offer
    // is handled one Update after the time runs out. The countdown uses unscaled time and so does
    // not depend on the game's time scale.
    signedTimer.OnUpdate(secondTimer.IsFinish);
    secondTimer.OnUpdate(world().time().unscaledDeltaTime);
    if (!signedTimer.lastSate) {
        if (!OffersToGoOn()) {
            // With no offer to make, finishing the timer here lets the next Update see the edge
            // and call EndOffer, so the buttons appear by the same path as after a full countdown.
            secondTimer.SetFinish();
        } else {
            // Zero scale hides these buttons but leaves them active, and ClickOnTapKey does not
            // look at scale. The IsFinish test at the end of Update is what keeps Return from
            // replaying during the offer.
            screen::SetScale(playAgain.Get(), 0);
            screen::SetScale(upgradeBtn.Get(), 0);
            screen::SetShown(skipLevel.Get(), true);
            // Asked each frame, since a video may become ready or stop being ready while the
            // countdown runs.
            if (engine::ui::Button* b = skipButton.Get()) b->interactable = RewardedVideoIsReady();
            const float remaining = std::clamp(secondTimer.GetRatioRemaining(), 0.0f, 1.0f);
            if (engine::ui::Image* ring = ctimer.Get()) ring->fillAmount = remaining;
            // Rounds down: with half of the five seconds left, 2.5 shows as 2 while the ring is
            // half full. The text is written only when the whole second changes.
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
    // The two ways on part here. A caught player takes the revive video, and this branch does not
    // call ContinueMatch; a living one lost to the clock and gets ContinueMatch once the reward is
    // granted.
    if (player && player->IsDead) {
        // The services stand the caught player up and tell everyone ("PlayerRebone").
        ShowReviveVideo(kContinuePlacement, [] { screen::SetShown(GameUI::Data.Get(), true); });
        return;
    }
    // The video's result arrives later, so the callback holds a handle and does nothing if the
    // panel is gone by then.
    engine::Handle<DefeatPanelUI> self(this);
    ShowRewardedVideo(kContinuePlacement, [self](bool granted) {
        if (DefeatPanelUI* panel = self.Get(); panel && granted) panel->ContinueMatch();
    });
}

void DefeatPanelUI::ContinueMatch() {
    GameManager* match = currentMatch();
    if (ZombieShowTimer* reveal = world().FindObjectOfType<ZombieShowTimer>()) {
        // The elapsed time is saved before ReStart and written back less 20 seconds: 95 becomes
        // 75, while 12 would fall below zero and becomes 0.
        const float elapsed = reveal->GameTimer.timer;
        reveal->GameTimer.ReStart();
        reveal->GameTimer.timer = std::max(elapsed - kContinueClockBack, 0.0f);
    }
    if (match && ZombieShowTimer::ZombiePlayer) match->XuanYun(ZombieShowTimer::ZombiePlayer, kKillerStunSeconds);
    UIPanelManager::Instance().PopPanel();
    screen::SetShown(GameUI::Data.Get(), true);
    if (match) match->ResumeMatch();
    // Undoes the silence OnEnter set; without it the resumed match would play its chase music at
    // volume 0.
    AudioManager::Instance()->ChangeMusicVolume(1);
    AudioManager::Instance()->PlayMusic(kChaseMusic, true);
}

void DefeatPanelUI::OnPlayAgainClicked() {
    UIPanelManager::Instance().PopPanel();
    LoadCurrentLevel();
    ShowInterstitial("Inter_retry");
}

void DefeatPanelUI::OnBackToMenu() {
    engine::log::Write("defeat: back to the menu");
    UIPanelManager::Instance().PopPanel();
    SceneMainUI::ShowOnTab(SceneMainUI::kPlay, false);
}

void DefeatPanelUI::OnUpgradeClicked() {
    UIPanelManager::Instance().PopPanel();
    SceneMainUI::ShowOnTab(SceneMainUI::kUpgrade, true);
    ShowInterstitial("Inter_upgrade");
}
