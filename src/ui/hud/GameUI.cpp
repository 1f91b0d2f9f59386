/*
 * Drives the match HUD from two sources: events that change icons, captions and prop buttons, and
 * a per-frame Update that reads the reveal and match timers. Init finds the parts and subscribes
 * once; OnEnter then resets what the last match left and looks up the new match, its reveal timer
 * and the level, which the other methods use through handles. TimeData's active state is the
 * switch for the clock: UpdateClock does nothing until the reveal, or the first movement of a
 * match without a killer, turns it on. Icon recounts go through short delayed calls.
 */
#include "ui/hud/GameUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/GameSetting.h"
#include "foundation/settings/KeyCatalogue.h"
#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchPuppet.h"
#include "match/controller/MatchTimeline.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/World.h"
#include "platform/schedule/Tweens.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "ui/common/CurrentLevel.h"
#include "ui/common/Edition.h"
#include "ui/common/ScreenParts.h"
#include "ui/services/AdRequests.h"

namespace {
// Icon counts are read this long after entry or an event, not inside the event handler itself.
constexpr float kIconDelay = 0.1f;
constexpr float kPulseFromSeconds = 10;
constexpr float kPulseScale = 1.2f;
const engine::Color kPulseRed = engine::Color(1, 0, 0, 1);
constexpr float kRootSwing = 10;
constexpr float kRootSwingSeconds = 0.5f;
constexpr float kGuideSeconds = 5;
constexpr float kGuideBob = 35;  // downwards on screen
constexpr float kGuideStepSeconds = 0.5f;
constexpr float kGuideCircleScale = 2.5f;
constexpr int kFirstLevelScene = 1;
// The caption that tells the player its side at the reveal stays this long (engine time:
// the match is still frozen for the staging when it comes up).
constexpr float kSideCaptionSeconds = 3;
const engine::Color kKillerCaptionColor = engine::Color(1, 0.45f, 0.3f, 1);
const engine::Color kSurvivorCaptionColor = engine::Color(0.45f, 1, 0.55f, 1);

void SetSprite(engine::ui::Image* image, const std::string& sprite) {
    // Skips null images and assigns only on a change, so callers can pass the wanted sprite
    // freely.
    if (image && image->sprite != sprite) image->sprite = sprite;
}
}  // namespace

// OnEnter calls this for every match, but the body runs once: a second pass would subscribe every
// handler twice and take the blackened clock colour as the base colour.
void GameUI::Init() {
    if (isInit) return;
    isInit = true;
    Data = screen::Child(*this, "Data");
    TimeData = screen::Child(*this, "Data/TimeData");
    image_clrcleTime = screen::Part<engine::ui::Image>(*this, "Data/TimeData/clrcleTime");
    text_Time = screen::Part<engine::ui::Text>(*this, "Data/TimeData/Time");
    // Taken before OnEnter paints the text black; UpdateClock puts this colour back while ten
    // seconds or more remain.
    if (engine::ui::Text* t = text_Time.Get()) text_Time_baseColor = t->color;
    root = screen::Child(*this, "Data/TimeData/root");
    time_circle = screen::Child(*this, "Data/circle");
    time_circle_img = screen::Part<engine::ui::Image>(*this, "Data/circle/ctimer");
    time_circle_text = screen::Part<engine::ui::Text>(*this, "Data/circle/ctext");
    sideCaption = screen::Part<engine::ui::Text>(*this, "Data/side");
    survivorProps = screen::Child(*this, "Data/props/survivor");
    zombieProps = screen::Child(*this, "Data/props/killer");
    HandRoot = screen::Child(*this, "Data/HandRoot");
    screen::SetShown(HandRoot.Get(), false);
    canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();

    if (engine::GameObject* left = screen::Child(*this, "Data/left/Group")) {
        // Icons are matched to survivors by child order, up to kSurvivorIcons. The first child of
        // an icon, if it has one, is its escape mark.
        const auto& icons = left->transform().children();
        for (int i = 0; i < kSurvivorIcons && i < static_cast<int>(icons.size()); ++i) {
            left_Image[i] = icons[i]->gameObject().GetComponent<engine::ui::Image>();
            if (!icons[i]->children().empty())
                left_Exit[i] = icons[i]->children()[0]->gameObject().GetComponent<engine::ui::Image>();
        }
    }
    if (engine::GameObject* right = screen::Child(*this, "Data/right/Group")) {
        std::vector<engine::ui::Image*> images;
        // Children without an Image are skipped, so right_Image indexes count images and not
        // children.
        for (engine::Transform* child : right->transform().children())
            if (auto* image = child->gameObject().GetComponent<engine::ui::Image>()) images.push_back(image);
        right_Image.assign(images.begin(), images.end());
    }
    // Read from the stored preferences once; RunPropGuide later updates both the field and the
    // stored value.
    havePropGuide = engine::Preferences().GetInt(PrefKeys::havePropGuide.name, PrefKeys::havePropGuide.defaultValue) == 1;

    if (engine::GameObject* r = root.Get()) {
        if (!r->transform().children().empty()) {
            engine::GameObject& holder = r->transform().children()[0]->gameObject();
            // The swing loops without end, whether or not the button is shown. It turns the first
            // child, leaving root itself free to be shown and hidden.
            engine::DoLocalRotate(holder.transform(), {0, 0, kRootSwing}, kRootSwingSeconds)
                .SetLoops(-1, engine::LoopType::Yoyo);
            if (auto* button = holder.GetComponent<engine::ui::Button>())
                Own(button->onClick.Subscribe([this] { TakeExtraTime(); }));
        }
    }
    // Each listener added here needs its matching removal in the destructor, which would otherwise
    // leave the bus holding a dead panel.
    EventCenter::AddListener(GameEvents::PlayerDead, this, &GameUI::PlayerListener);
    EventCenter::AddListener(GameEvents::PlayerRebone, this, &GameUI::PlayerListener);
    EventCenter::AddListener(GameEvents::ButtonDown, this, &GameUI::ListenerDoor);
    EventCenter::AddListener(GameEvents::ZombieShow, this, &GameUI::ZombieShowFunc);
    EventCenter::AddListener(GameEvents::PlayerGoOut, this, &GameUI::PlayerGoOutListener);
    EventCenter::AddListener(GameEvents::GameOver, this, &GameUI::GameOverFunc);
    EventCenter::AddListener(GameEvents::KillerShow, this, &GameUI::KillerShowFunc);
}

GameUI::~GameUI() {
    // A panel that was never entered has added no listeners, so there is nothing to remove.
    if (!isInit) return;
    EventCenter::RemoveListener(GameEvents::PlayerDead, this, &GameUI::PlayerListener);
    EventCenter::RemoveListener(GameEvents::PlayerRebone, this, &GameUI::PlayerListener);
    EventCenter::RemoveListener(GameEvents::ButtonDown, this, &GameUI::ListenerDoor);
    EventCenter::RemoveListener(GameEvents::ZombieShow, this, &GameUI::ZombieShowFunc);
    EventCenter::RemoveListener(GameEvents::PlayerGoOut, this, &GameUI::PlayerGoOutListener);
    EventCenter::RemoveListener(GameEvents::GameOver, this, &GameUI::GameOverFunc);
    EventCenter::RemoveListener(GameEvents::KillerShow, this, &GameUI::KillerShowFunc);
}

void GameUI::OnEnter() {
    // Must come first: the lines below use the handles it fills.
    Init();
    screen::SetShown(Data.Get(), true);
    Show();
    reveal_ = world().FindObjectOfType<ZombieShowTimer>();
    match_ = world().FindObjectOfType<GameManager>();
    // Kept for the whole match, so the level gates for props and extra time can't shift midway.
    level_ = CurrentLevel();
    for (int i = 0; i < kSurvivorIcons; ++i) {
        screen::SetShown(left_Image[i].Get(), false);
        screen::SetShown(left_Exit[i].Get(), false);
        if (i < static_cast<int>(right_Image.size())) screen::SetShown(right_Image[i].Get(), false);
    }
    // The handles are resolved when the delay ends, so a match or reveal timer gone by then yields
    // a count of zero characters or no reveal instead of a stale pointer.
    Invoke(kIconDelay, [this] {
        GameManager* match = match_.Get();
        ZombieShowTimer* reveal = reveal_.Get();
        const int characters = match ? static_cast<int>(match->humanBases.size()) : 0;
        // The killer takes no survivor icon: five characters with a killer give four icons, while
        // four characters in a level without one (IsNotZomble) also give four.
        ShowLeftImage(characters - (reveal && reveal->IsNotZomble ? 0 : 1));
        ShowRightImage(SwitchesNeeded());
    });
    screen::SetShown(TimeData.Get(), false);
    screen::SetShown(sideCaption.Get(), false);
    if (engine::ui::Text* t = text_Time.Get()) {
        t->transform().SetLocalScale({1, 1, 1});
        t->color = engine::Color::Black();
    }
    screen::SetShown(root.Get(), false);
    // The -1 in both caches differs from the first second to be shown, so the new match writes its
    // texts even if the last one stopped on the same number.
    second = -1;
    revealSecondShown_ = -1;
}

void GameUI::OnPause() {
    // The HUD stays visible during the pause; only its controls stop responding until OnResume.
    if (engine::ui::CanvasGroup* g = canvasGroup.Get()) g->interactable = false;
}

void GameUI::OnResume() {
    if (engine::ui::CanvasGroup* g = canvasGroup.Get()) g->interactable = true;
}

void GameUI::OnExit() { Hide(); }

int GameUI::SwitchesNeeded() const {
    GameManager* match = match_.Get();
    return match ? match->ButtonSize() : 0;
}

// Shows the first `count` icons as alive and without an escape mark. Counts above four are cut
// off, and zero or less shows nothing.
void GameUI::ShowLeftImage(int count) {
    for (int i = 0; i < kSurvivorIcons && i < count; ++i) {
        SetSprite(left_Image[i].Get(), livePic);
        screen::SetShown(left_Image[i].Get(), true);
        screen::SetShown(left_Exit[i].Get(), false);
    }
}

void GameUI::ShowRightImage(int count) {
    for (int i = 0; i < count && i < static_cast<int>(right_Image.size()); ++i) {
        SetSprite(right_Image[i].Get(), btnSwitch1);
        screen::SetShown(right_Image[i].Get(), true);
    }
}

void GameUI::UpdatePlayerData() {
    const int inPlay = GameManager::LiveHumanSize;
    const int escaped = GameManager::GoOutHumanSize;
    for (int i = 0; i < kSurvivorIcons; ++i) {
        // Icons stand for counts, not for particular characters: those in play come first, then
        // the escaped, then the caught. With 2 in play and 1 escaped, icons 0 and 1 are plain,
        // icon 2 keeps the live picture with its escape mark, and icon 3 turns to the caught
        // picture. Icons hidden at entry stay hidden, because only the mark's visibility is
        // touched here.
        const bool caught = i >= inPlay + escaped;
        SetSprite(left_Image[i].Get(), caught ? deadPic : livePic);
        screen::SetShown(left_Exit[i].Get(), i >= inPlay && !caught);
    }
}

// Serves both PlayerDead and PlayerRebone. Props are hidden only if `human` is on the killer's
// side and `help` is the local player; any other pair, nulls included, goes to PropsShow and its
// level gate.
void GameUI::PlayerListener(HumanBase* human, HumanBase* help) {
    Invoke(kIconDelay, [this] { UpdatePlayerData(); });
    if (human && human->IsZombie() && help && help == GameManager::Player())
        PropsHide();
    else
        PropsShow();
}

void GameUI::ListenerDoor(HumanBase*, ButtonProp*) {
    // The row fills from the right: with three icons and ButtonSize down to 2, icons 0 and 1 still
    // read as needed and icon 2 as done, whichever switch was pressed.
    Invoke(kIconDelay, [this] {
        const int needed = SwitchesNeeded();
        for (int i = 0; i < static_cast<int>(right_Image.size()); ++i)
            SetSprite(right_Image[i].Get(), i < needed ? btnSwitch1 : btnSwitch2);
    });
}

void GameUI::ZombieShowFunc(HumanBase* killer) {
    // Activating TimeData is what lets UpdateClock start working. A null killer gives the
    // survivor's caption.
    screen::SetShown(TimeData.Get(), true);
    ShowSideCaption(killer && killer->IsMe());
}

// The reveal may turn the player into the killer: say which side it plays, and what for.
void GameUI::ShowSideCaption(bool playerIsKiller) {
    engine::ui::Text* caption = sideCaption.Get();
    if (!caption) return;
    caption->text = playerIsKiller ? Tr("你是杀手！抓住所有人", "YOU ARE THE KILLER: catch them all")
                                   : Tr("逃出去！", "ESCAPE!");
    caption->color = playerIsKiller ? kKillerCaptionColor : kSurvivorCaptionColor;
    screen::SetShown(caption, true);
    Record(playerIsKiller ? "side: killer" : "side: survivor");
    // Looks the caption up again after the delay, so a caption destroyed in between is handled by
    // the handle.
    Invoke(kSideCaptionSeconds, [this] { screen::SetShown(sideCaption.Get(), false); });
}

void GameUI::Record(const char* caption) const {
    // Without a match or a timeline the caption is simply not recorded.
    GameManager* match = match_.Get();
    if (MatchTimeline* timeline = match ? match->timeline() : nullptr)
        timeline->Record(MatchEventKind::Caption, nullptr, caption);
}

void GameUI::PlayerGoOutListener(Door*, HumanBase* character) {
    Invoke(kIconDelay, [this] { UpdatePlayerData(); });
    HumanBase* player = GameManager::Player();
    // The local player loses its prop buttons when it escapes itself, and as the killer when
    // anyone does.
    if (character == player || (player && player->IsZombie())) PropsHide();
}

void GameUI::KillerShowFunc(HumanBase*) { PropsShow(); }

void GameUI::GameOverFunc() {
    screen::SetShown(Data.Get(), false);
    PropsHide();
    if (!gameOverPlayAds) return;
    // Cleared before the request, so one extra-time purchase leads to one video, and the next
    // match can offer the time again.
    gameOverPlayAds = false;
    // The extra time was given at the click; its video is shown now, and grants nothing.
    ShowRewardedVideo("moretime_30s", nullptr);
}

void GameUI::TakeExtraTime() {
    ZombieShowTimer* reveal = reveal_.Get();
    // The flag has two jobs: it refuses a second click in the same match and marks the video as
    // owed to GameOverFunc.
    if (!reveal || gameOverPlayAds) return;
    gameOverPlayAds = true;
    // GameTimer counts upwards, so taking time off it adds time to play: at 85 of 90 seconds the
    // timer drops to 55 and the remaining time goes from 5 to 35. In a short match it can fall
    // below zero, which UpdateClock's clamp shows as a full ring.
    reveal->GameTimer.timer -= kExtraTimeSeconds;
    screen::SetShown(root.Get(), false);
}

void GameUI::PropsShow() {
    // Below level 6 there are no props at all. Level 6 itself may run the guide, and later levels
    // show the buttons without it.
    if (level_ < kPropsFromLevel) return;
    HumanBase* player = GameManager::Player();
    const bool killer = player && player->IsZombie();
    engine::GameObject* group = (killer ? zombieProps : survivorProps).Get();
    screen::SetShown(group, true);
    if (level_ != kPropsFromLevel || havePropGuide || !group) return;
    const auto& buttons = group->transform().children();
    // The guide points at the second button of the group and needs at least two.
    if (buttons.size() > 1) RunPropGuide(&buttons[1]->gameObject());
}

void GameUI::PropsHide() {
    screen::SetShown(survivorProps.Get(), false);
    screen::SetShown(zombieProps.Get(), false);
}

void GameUI::RunPropGuide(engine::GameObject* guided) {
    engine::GameObject* hand = HandRoot.Get();
    // Returning here, before the flag is stored, leaves the guide still due when the hand object
    // is missing.
    if (!hand) return;
    // Marked as seen when it starts, not when it is finished, so leaving the match midway does not
    // bring it back.
    havePropGuide = true;
    GameSetting::TurnPropShopPanel = true;
    engine::Preferences().SetInt(PrefKeys::havePropGuide.name, 1);
    if (auto* button = guided->GetComponent<engine::ui::Button>())
        Own(button->onClick.Subscribe([this] { screen::SetShown(HandRoot.Get(), false); }));
    auto* handRect = hand->GetComponent<engine::ui::RectTransform>();
    // The hand moves under the guided button, so a zero anchored position puts it there and it
    // follows the button. HandRoot still refers to it after the move.
    hand->transform().SetParent(&guided->transform(), false);
    if (handRect) handRect->anchoredPosition = {0, 0};
    screen::SetShown(hand, true);
    if (engine::Transform* finger = hand->transform().Find("hand")) {
        if (auto* fingerRect = finger->gameObject().GetComponent<engine::ui::RectTransform>())
            engine::ui::DoAnchorPos(*fingerRect, {0, kGuideBob}, kGuideStepSeconds).SetLoops(-1, engine::LoopType::Yoyo);
        if (engine::Transform* circle = finger->Find("circle"))
            engine::DoScale(*circle, {kGuideCircleScale, kGuideCircleScale, 1}, kGuideStepSeconds)
                .SetEase(engine::Ease::InOutQuad)
                .SetLoops(-1, engine::LoopType::Yoyo);
    }
    // Whichever comes first, the click or this timeout, hides the hand; the other then changes
    // nothing.
    Invoke(kGuideSeconds, [this] { screen::SetShown(HandRoot.Get(), false); });
}

void GameUI::Update() {
    if (world().activeSceneIndex() == kFirstLevelScene)
        screen::SetShown(time_circle.Get(), false);
    else
        UpdateRevealCountdown();
    // Runs before UpdateClock so that a clock switched on here already has its text and ring in
    // the same frame.
    ShowClockWithoutKiller();
    UpdateClock();
}

// A level without a killer has no reveal to bring the clock up, yet it is lost when the clock
// runs out: the clock shows from the first tap.
void GameUI::ShowClockWithoutKiller() {
    ZombieShowTimer* reveal = reveal_.Get();
    engine::GameObject* clock = TimeData.Get();
    // The activeSelf test makes this a one-time step per match, so "clock" is recorded once and
    // not every frame.
    if (!reveal || !reveal->IsNotZomble || !clock || clock->activeSelf() || GameManager::Speed <= 0) return;
    if (GameManager::isWin || GameManager::isDead) return;
    screen::SetShown(clock, true);
    Record("clock");
}

void GameUI::UpdateRevealCountdown() {
    ZombieShowTimer* reveal = reveal_.Get();
    const bool shown = reveal && GameManager::Speed > 0.01f && !ZombieShowTimer::HasZombie;
    screen::SetShown(time_circle.Get(), shown);
    if (!shown) return;
    // A duration of zero would make the ratio meaningless, so the ring is then empty.
    const float remaining = reveal->ZombieTimer.DurationTime > 0 ? reveal->ZombieTimer.GetRatioRemaining() : 0;
    if (engine::ui::Image* ring = time_circle_img.Get()) ring->fillAmount = remaining;
    // Rounded up, so a started second still counts: a ratio of 0.45 with ShowTime 10 is 4.5 and
    // shows 5, and 0 appears only at the very end.
    const int seconds = static_cast<int>(std::ceil(remaining * reveal->ShowTime));
    if (seconds == revealSecondShown_) return;
    revealSecondShown_ = seconds;
    if (engine::ui::Text* t = time_circle_text.Get()) {
        char digits[12];
        std::snprintf(digits, sizeof digits, "%d", seconds);
        t->text = digits;
    }
}

void GameUI::UpdateClock() {
    ZombieShowTimer* reveal = reveal_.Get();
    engine::GameObject* clock = TimeData.Get();
    // Once the match is won or lost the clock keeps its last text, colour and size.
    if (!reveal || !clock || !clock->activeSelf() || GameManager::isWin || GameManager::isDead) return;
    const MyTimer& timer = reveal->GameTimer;
    const float remaining = timer.DurationTime - timer.timer;
    if (engine::ui::Image* ring = image_clrcleTime.Get())
        ring->fillAmount = timer.DurationTime > 0 ? std::clamp(remaining / timer.DurationTime, 0.0f, 1.0f) : 0;
    engine::ui::Text* text = text_Time.Get();
    // Rounded up like the reveal countdown: 9.2 seconds left reads 00:10. `second` holds the
    // number last written, which limits text changes to one per second.
    const int whole = static_cast<int>(std::ceil(remaining));
    if (text && whole != second) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "00:%02d", whole);
        text->text = digits;
        second = whole;
    }
    // Decided afresh each frame, so the button goes away as soon as a condition fails, for example
    // when no video is ready. The level test is strict: level 3 is the first to offer it.
    screen::SetShown(root.Get(), remaining < kPulseFromSeconds && level_ > kExtraTimeAboveLevel && !match_puppet::Active() &&
                                     RewardedVideoIsReady() && !gameOverPlayAds);
    // Checked only now, since the ring and the extra-time button must work even without a clock
    // text.
    if (!text) return;
    if (remaining >= kPulseFromSeconds) {
        text->color = text_Time_baseColor;
        text->transform().SetLocalScale({1, 1, 1});
        return;
    }
    // One beat per second: from black to red and back, growing to 1.2 at the peak.
    const float p = std::clamp(std::floor(remaining) - remaining + 1, 0.0f, 1.0f);
    // Turns the sawtooth p into a triangle that peaks at the half second. With 7.75 left, p is
    // 0.25, q is 0.5 and the scale 1.1; with 7.5 left, q is 1, giving full red at 1.2; at 7.0 it
    // is black and normal size again.
    const float q = 2 * (0.5f - std::fabs(0.5f - p));
    text->color = engine::Color::Lerp(engine::Color::Black(), kPulseRed, q);
    const float scale = 1 + (kPulseScale - 1) * q;
    text->transform().SetLocalScale({scale, scale, 1});
}

engine::Color GameUI::clockColor() const {
    const engine::ui::Text* t = text_Time.Get();
    return t ? t->color : engine::Color::Black();
}

float GameUI::clockScale() const {
    const engine::ui::Text* t = text_Time.Get();
    return t ? t->transform().localScale().x : 1;
}

// Points at the live string of the Text, so it is valid only while that Text exists and its
// content changes with the clock.
const std::string* GameUI::clockText() const {
    const engine::ui::Text* t = text_Time.Get();
    return t ? &t->text : nullptr;
}
