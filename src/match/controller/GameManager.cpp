#include "match/controller/GameManager.h"

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/panels/PanelStack.h"
#include "foundation/panels/ResultFlags.h"
#include "foundation/settings/DebugSettings.h"
#include "foundation/settings/GameSetting.h"
#include "foundation/settings/KeyCatalogue.h"
#include "match/attributes/AnimControl.h"
#include "match/characters/HumanBase.h"
#include "match/characters/PlayerControl.h"
#include "match/controller/MatchPuppet.h"
#include "match/controller/MatchSounds.h"
#include "match/controller/MatchStaging.h"
#include "match/controller/StunEffect.h"
#include "match/controller/MatchPause.h"
#include "match/controller/MatchTimeline.h"
#include "match/level_objects/ButtonGroup.h"
#include "match/level_objects/ButtonProp.h"
#include "match/level_objects/Door.h"
#include "match/level_objects/HelpRebone.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/core/BlockPool.h"
#include "platform/services/Haptics.h"
#include "platform/store/PreferenceStore.h"

namespace {

// Sound ids of the switch click and the gate opening.
constexpr int kSwitchClickSound = 1;
constexpr int kGateOpenSound = 2;
constexpr int kPanelsClearedAtStart = 10;
constexpr float kButtonCountedDelay = 0.1f;
constexpr float kDoorCameraPoll = 0.4f;
constexpr float kDoorsLoweredDelay = 1.0f;
constexpr float kEscapeDanceDelay = 0.6f;
constexpr float kResultDelay = 2.0f;
constexpr float kKillerVictoryDelay = 3.5f;
constexpr float kCoinEffectSeconds = 1.05f;
constexpr float kBloodSplatSeconds = 2.0f;
constexpr float kBloodPoolDelay = 1.25f;
constexpr float kBloodPoolFreezeDelay = 6.0f;
constexpr std::size_t kBloodPoolSystems = 16;  // more than a blood pool's particle systems
constexpr int kStunsAtOnce = 4;
// The routines a match can run at once (switches, doors, turns, jumps), made at load.
constexpr std::size_t kRoutinesPerCharacter = 2;
constexpr std::size_t kMatchRoutines = 32;
constexpr std::size_t kLargestRoutineFrame = 512;  // stun stars circling at the same time (each lasts 2 s)
const engine::Vector3 kDoorCameraOffset{5, 8, 0};
const engine::Vector3 kEscapeCameraOffset{0, 1.75f, -2.5f};

bool VibrationOn() { return GameSetting::VibrationOn().Value() == 1; }

void Dance(HumanBase& human) {
    if (!human.animControl) return;
    human.animControl->SetValue("Dance");
    human.animControl->SetValue("DanceIndex", 1.0f);
}

}  // namespace

// ---- match-wide state ----

float GameManager::DeltaTime() {
    // Static callers may ask outside a running world; they get 0, so nothing advances. Otherwise
    // match time is frame time scaled by Speed: 0.02 s at speed 2 gives 0.04.
    if (!engine::World::HasCurrent()) return 0.0f;
    return Speed * engine::World::Current().time().deltaTime;
}

// Not a number counts as stopped: a later GameContinue can raise it, which a NaN speed would
// never compare low enough for.
void GameManager::SetGameSpeed(float value) { Speed = !(value >= 0) ? 0 : (value > 10 ? 10 : value); }

int GameManager::LastFreePropLevel() {
    return engine::Preferences().GetInt(PrefKeys::LastFreePropLevel.name,
                                        PrefKeys::LastFreePropLevel.defaultValue);
}

void GameManager::SetLastFreePropLevel(int value) {
    // Both places are written because the getter reads the preference store and not this copy.
    lastFreePropLevel = value;
    engine::Preferences().SetInt(PrefKeys::LastFreePropLevel.name, value);
}

int GameManager::LastUnlockPropLevel() {
    return engine::Preferences().GetInt(PrefKeys::LastUnlockPropLevel.name,
                                        PrefKeys::LastUnlockPropLevel.defaultValue);
}

void GameManager::SetLastUnlockPropLevel(int value) {
    lastUnlockPropLevel = value;
    engine::Preferences().SetInt(PrefKeys::LastUnlockPropLevel.name, value);
}

// The player's character registers itself when created and leaves when destroyed.
HumanBase* GameManager::Player() { return PlayerControl::Instance; }

// ---- set-up ----

void GameManager::SetPabColor(engine::Color color) {
    // The colour is remembered even when no material is assigned. The material itself is shared,
    // so the change shows on everything that uses it.
    pabColor = color;
    if (!pab.empty()) engine::SharedMaterial(pab)->SetColor("_Color", color);
}

void GameManager::Awake() {
    // A new match never starts paused, nor with the time of a paused one standing still.
    MatchPause::Leave();
    SetPabColor(engine::Color(1, 1, 1, 0));
    FillHumanBases();
    LiveHumanSize = static_cast<int>(humanBases.size());
    GoOutHumanSize = 0;
    // One character will be turned into the killer. (A scene without a reveal component
    // has no killer either.)
    if (auto* reveal = world().FindObjectOfType<ZombieShowTimer>(); reveal && !reveal->IsNotZomble)
        --LiveHumanSize;
    upDoor_ = FindUpDoor();
    if (!world().Find("Canvas") && !canvasTemplate.empty())
        world().Instantiate(canvasTemplate.path, nullptr, engine::Vector3::Zero(),
                            engine::Quaternion::Identity());
    MatchTimeline* t = gameObject().GetComponent<MatchTimeline>();
    if (!t) t = gameObject().AddComponent<MatchTimeline>();
    timeline_ = t;
}

void GameManager::FillHumanBases() {
    humanBases.clear();
    humanBases.reserve(16);
    world().FindObjectsOfType<HumanBase>(humanBases);
}

void GameManager::OnEnable() {
    // isWin is static and survives a change of scene, so the result of the last match has to be
    // cleared before this one can reach its own.
    isWin = false;
    isDead = false;
    // Guards against subscribing twice, which could make one catch or rescue count double.
    if (!subscribed_) {
        EventCenter::AddListener(GameEvents::ButtonDown, this, &GameManager::ListenerDoor);
        EventCenter::AddListener(GameEvents::PlayerDead, this, &GameManager::PlayerDeadListener);
        EventCenter::AddListener(GameEvents::PlayerRebone, this, &GameManager::PlayerReboneListener);
        EventCenter::AddListener(GameEvents::PlayerGoOut, this, &GameManager::PlayerGoOutListener);
        EventCenter::AddListener(GameEvents::ZombieShow, this, &GameManager::ZombieShowListener);
        subscribed_ = true;
    }
    IPanelStack& panels = PanelStack::Get();
    // Panels left from before come off first. The order of the two pushes puts TapToPlay on top of
    // the game panel.
    for (int i = 0; i < kPanelsClearedAtStart; ++i) panels.PopPanel();
    panels.PushPanel(UIPanelType::GamePanel);
    panels.PushPanel(UIPanelType::TapToPlay);
}

void GameManager::OnDisable() {
    // The removals mirror the list in OnEnable. A listener added there needs its line here too, or
    // the event centre would keep a callback to a manager that is disabled or gone.
    if (!subscribed_) return;
    EventCenter::RemoveListener(GameEvents::ButtonDown, this, &GameManager::ListenerDoor);
    EventCenter::RemoveListener(GameEvents::PlayerDead, this, &GameManager::PlayerDeadListener);
    EventCenter::RemoveListener(GameEvents::PlayerRebone, this, &GameManager::PlayerReboneListener);
    EventCenter::RemoveListener(GameEvents::PlayerGoOut, this, &GameManager::PlayerGoOutListener);
    EventCenter::RemoveListener(GameEvents::ZombieShow, this, &GameManager::ZombieShowListener);
    subscribed_ = false;
}

void GameManager::Start() {
    MatchSounds::Get().ChangeMusicVolume(0);
    // The settings a match reads are read from the store now, not at the first catch or at
    // the end of the reveal (in the window the menu has read them long before).
    VibrationOn();
    GameSetting::Sound();
    PrewarmEffects();
    frozenSystems_.reserve(kBloodPoolSystems);
    // Whoever turns out to be the killer sees up to every character.
    for (HumanBase* h : humanBases)
        if (h) h->targets.reserve(humanBases.size());
    engine::block_pool::Reserve(kRoutinesPerCharacter * humanBases.size() + kMatchRoutines, kLargestRoutineFrame);
    GameStop();
}

// The effects a match spawns as it goes, made before it starts: taking them in play then
// builds nothing (one rescue point and one blood pool per character at most).
void GameManager::PrewarmEffects() {
    engine::ObjectPool& pool = world().pool();
    const int characters = static_cast<int>(humanBases.size());
    const std::pair<const engine::TemplateRef*, int> effects[] = {
        {&helpReboneTemplate, characters}, {&bloodPool, characters}, {&bloodSplatCritical, 2},
        {&moneyCoinTemplate, 3},           {&XuanYunTemplate, kStunsAtOnce},
    };
    for (const auto& [effect, count] : effects)
        if (!effect->empty()) pool.Prewarm(effect->path, count);
}

// ---- speed ----

void GameManager::GameStop() {
    // Speed 0 halts what runs on match time, but an agent may still carry a velocity, so the
    // characters are also told to stop moving.
    Speed = 0;
    staging::SetTouchOpen(false);
    for (HumanBase* h : humanBases)
        if (h) h->StopMove();
}

void GameManager::GameContinue() {
    // A running speed is kept: 2 stays 2. After GameStop the match goes on at 1, whatever speed it
    // had before.
    if (Speed < 0.01f) Speed = 1;
    staging::SetTouchOpen(true);
}

void GameManager::ResumeMatch() {
    // With either flag still set, the functions that settle a result would return at once and the
    // resumed match could not end. The counts of living and escaped characters are left as they
    // stand.
    isWin = false;
    isDead = false;
    if (timeline_) timeline_->Record(MatchEventKind::Resume);
    GameContinue();
}

// ---- doors and switches ----

Door* GameManager::upDoor() const { return upDoor_.Get(); }

void GameManager::SetUpDoor(Door* door) { upDoor_ = door; }

MatchTimeline* GameManager::timeline() const { return timeline_.Get(); }

Door* GameManager::FindUpDoor() {
    // Also refreshes doors_, the list that the opening routine later walks, so calling this does
    // more than pick a door.
    doors_.clear();
    world().FindObjectsOfType<Door>(doors_);
    Door* best = nullptr;
    // The door with the smallest x wins: of 4, -3 and 7 it is the one at -3. Equal positions keep
    // the first one found, and a scene without doors gives null.
    for (Door* d : doors_)
        if (!best || d->transform().position().x < best->transform().position().x) best = d;
    return best;
}

const std::vector<ButtonProp*>& GameManager::ButtonProps() {
    // Looks again if no door is held yet. Without a door or a switch group the caller gets a
    // reference to an empty list, so it can loop without a check.
    if (!upDoor_) upDoor_ = FindUpDoor();
    if (!upDoor_ || !upDoor_->groups) return noButtons_;
    return upDoor_->groups->bounds();
}

int GameManager::ButtonSize() {
    if (!upDoor_) upDoor_ = FindUpDoor();
    return upDoor_ ? upDoor_->propSize : 0;
}

void GameManager::ListenerDoor(HumanBase* presser, ButtonProp* /*button*/) {
    MatchSounds::Get().PlaySound(kSwitchClickSound);
    if (timeline_) timeline_->Record(MatchEventKind::Press, presser);
    // Every door counts the press in its own listener; judge after all of them have.
    Invoke(kButtonCountedDelay, [this] { AfterButtonCounted(); });
    if (presser && presser->IsMe()) ShowCoinEffect(presser->transform(), 0);
}

void GameManager::AfterButtonCounted() {
    if (VibrationOn()) engine::Haptics().WarningPulse();
    // propSize is the number of switches still to press on the chosen door. Reaching 0 there opens
    // the whole set of doors.
    if (upDoor_ && upDoor_->propSize <= 0) {
        MatchSounds::Get().PlaySound(kGateOpenSound);
        OpenDoor();
    }
}

void GameManager::OpenDoor() {
    // Two presses within the 0.1 s delay can both find the count at 0; the second one ends here,
    // so a single opening sequence runs.
    if (isOpenDoor) return;
    DebugSettings::View.SetValue(false);
    isOpenDoor = true;
    RecordDoorOpen();
    // The match stands still before the camera leaves the player, so no character moves or attacks
    // while the player watches the door.
    GameStop();
    if (upDoor_) staging::CameraShow(upDoor_->transform(), kDoorCameraOffset);
    StartRoutine(DoorOpeningRoutine());
}

// Once a match. A door lets survivors out from its last switch on, a moment before the
// opening sequence starts: an escape in between records the opening first.
void GameManager::RecordDoorOpen() {
    if (doorOpenRecorded_) return;
    doorOpenRecorded_ = true;
    if (timeline_) timeline_->Record(MatchEventKind::DoorOpen);
}

engine::Routine GameManager::DoorOpeningRoutine() {
    for (;;) {
        // The wait comes before the test, so the camera gets at least one interval to set off. A
        // camera that arrives after 1.0 s is noticed at about 1.2 s, on the third pulse.
        co_await engine::WaitSeconds(kDoorCameraPoll);
        if (VibrationOn()) engine::Haptics().Vibrate();
        if (staging::CameraArrived()) break;
    }
    for (Door* d : doors_)
        if (d) d->OpenDoor();
    Invoke(kDoorsLoweredDelay, [this] {
        staging::CameraToPlayer();
        GameContinue();
        // The walkable surface is rebuilt after the doors have had their second to open, so that
        // the new gaps can become part of it.
        staging::RebuildWalkableSurface();
    });
}

void GameManager::AllButtonTouch() {
    ButtonGroup* group = world().FindObjectOfType<ButtonGroup>();
    if (!group || humanBases.empty()) return;
    HumanBase* presser = humanBases[0];
    // A killer in first place is passed over for the next character. If there is just one
    // character, it presses the switches whatever its side.
    if (!presser->IsHuman() && humanBases.size() > 1) presser = humanBases[1];
    for (ButtonProp* b : group->bounds()) b->PlayAction(presser);
}

// Deals one hit to the survivors who are still up. With Human_Health 1 that catches them; one with
// 2 is damaged and stays in play.
void GameManager::AllHumanKill() {
    HumanBase* killer = ZombieShowTimer::ZombiePlayer;
    if (!killer) return;  // a catch needs a killer
    for (HumanBase* h : humanBases)
        if (h && h->IsHuman() && !h->IsDead) h->PlayerDead(killer);
}

// ---- effects ----

void GameManager::ShowCoinEffect(engine::Transform& trans, int addmoney) {
    // Sent before the template is tested, so the money is reported even in a scene without the
    // coin effect.
    EventCenter::Broadcast<int>(GameEvents::AddMoney, addmoney);
    if (moneyCoinTemplate.empty()) return;
    engine::ObjectPool& pool = world().pool();
    engine::GameObject* coin = pool.TakeAsAuthored(moneyCoinTemplate.path, trans.position() + engine::Vector3::Up());
    if (coin) pool.Return(coin, kCoinEffectSeconds);
}

// Ties the rescue point to the fallen character. A pooled point may have served someone else
// before, so helpHuman has to be set after it is taken.
void GameManager::CreatehelpRebone(engine::Vector3 pos, HumanBase* human) {
    if (helpReboneTemplate.empty()) return;
    engine::GameObject* point =
        world().pool().Take(helpReboneTemplate.path, pos, engine::Quaternion::Identity());
    if (!point) return;
    if (auto* rescue = point->GetComponentInChildren<HelpRebone>()) rescue->helpHuman = human;
}

void GameManager::XuanYun(HumanBase* target, float time) {
    if (!target) return;
    engine::Vector3 at = target->transform().position() + engine::Vector3::Up() * 1.4f;
    engine::GameObject* stars = nullptr;
    if (!XuanYunTemplate.empty())
        stars = world().pool().TakeAsAuthored(XuanYunTemplate.path, at, &target->transform());
    if (!stars) {
        // Without the circling stars the stun still has to hold the target.
        stars = world().CreateObject("XuanYun", &target->transform());
        stars->transform().SetPosition(at);
    }
    StunEffect::Start(*stars, target, time);
}

void GameManager::SpawnBlood(HumanBase* victim, engine::Vector3 direction) {
    engine::ObjectPool& pool = world().pool();
    engine::Vector3 at = victim->transform().position();
    engine::Quaternion facing = direction.SqrMagnitude() > 0
                                    ? engine::Quaternion::LookRotation(direction, engine::Vector3::Up())
                                    : engine::Quaternion::Identity();
    if (!bloodSplatCritical.empty()) {
        if (engine::GameObject* splat = pool.Take(bloodSplatCritical.path, at, facing))
            pool.Return(splat, kBloodSplatSeconds);
    }
    if (bloodPool.empty()) return;
    Invoke(kBloodPoolDelay, [this, at] {
        // The pool keeps the template's own rotation and stays for the rest of the match,
        // its particles frozen after a while (it is never returned).
        engine::GameObject* puddle = world().pool().TakeAsAuthored(bloodPool.path, at + engine::Vector3::Up() * 0.02f);
        if (!puddle) return;
        engine::Handle<engine::GameObject> spilled(puddle);
        Invoke(kBloodPoolFreezeDelay, [this, spilled] {
            if (!spilled) return;
            frozenSystems_.clear();
            spilled->GetComponentsInChildren<engine::ParticleSystem>(frozenSystems_, true);
            for (engine::ParticleSystem* p : frozenSystems_) p->simulationSpeed = 0;
        });
    });
}

// ---- results ----

void GameManager::ShowResult(bool win) {
    if (timeline_) timeline_->Record(MatchEventKind::ResultShown);
    // Listeners hear of the end before a result panel opens. After a win the free prop panel is
    // pushed last and so lies over the win panel.
    EventCenter::Broadcast(GameEvents::GameOver);
    IPanelStack& panels = PanelStack::Get();
    if (win) {
        panels.PushPanel(UIPanelType::WinPanel);
        panels.PushPanel(UIPanelType::FreePropPanel);
    } else {
        panels.PushPanel(UIPanelType::DefeatPanel);
    }
}

void GameManager::DelaySetWin(float delayT) {
    if (isWin || isDead || match_puppet::Active()) return;
    isWin = true;
    if (timeline_) timeline_->Record(MatchEventKind::Win);
    Invoke(delayT, [this] { ShowResult(true); });
}

void GameManager::DelaySetDefeat(float delayT) {
    if (isWin || isDead || match_puppet::Active()) return;
    isDead = true;
    if (timeline_) timeline_->Record(MatchEventKind::Defeat);
    Invoke(delayT, [this] { ShowResult(false); });
}

void GameManager::SetWin() {
    if (!match_puppet::Active()) ShowDecidedResult(true);
}

void GameManager::SetDefeat() {
    if (!match_puppet::Active()) ShowDecidedResult(false);
}

void GameManager::ShowDecidedResult(bool win) {
    if (isWin || isDead) return;
    (win ? isWin : isDead) = true;
    if (timeline_) timeline_->Record(win ? MatchEventKind::Win : MatchEventKind::Defeat);
    ShowResult(win);
}

// ---- match events ----

void GameManager::StageEscape(HumanBase* escaper) {
    staging::CameraLookAt(escaper->transform(), kEscapeCameraOffset);
    engine::Handle<HumanBase> who(escaper);
    // The match keeps running for 0.6 s so that the escaper can walk clear, since movement ends at
    // speed 0. The dance then has about 1.4 s before the result appears at kResultDelay.
    Invoke(kEscapeDanceDelay, [this, who] {
        GameStop();
        if (who) Dance(*who);
    });
}

void GameManager::PlayerGoOutListener(Door* door, HumanBase* human) {
    // Once a result is settled, further escapes change neither the counts nor the timeline. A
    // caught character does not count as escaped.
    if (isWin || isDead || !human || human->IsDead) return;
    --LiveHumanSize;
    ++GoOutHumanSize;
    RecordDoorOpen();
    if (timeline_) timeline_->Record(MatchEventKind::Escape, human);
    if (human->IsHuman()) {
        human->IsWin = true;
        // Without a door the escaper keeps the exit direction it already had.
        if (door) human->WinTargetDir = door->dirdir;
        if (human->IsMe()) {
            StageEscape(human);
            DelaySetWin(kResultDelay);
        }
    }
    HumanBase* player = Player();
    // For a killer player one escape is enough to lose, however many survivors are left.
    if (player && player->IsZombie() && !isWin && !isDead) {
        // A survivor got away from the killer player.
        StageEscape(human);
        DelaySetDefeat(kResultDelay);
    }
}

void GameManager::PlayerDeadListener(HumanBase* killer, HumanBase* victim) {
    // Lowered before the tests below, so a character that starts the level down also leaves the
    // count, though it earns nobody a kill or a coin.
    --LiveHumanSize;
    // One who lies down from the start is its own "killer": the timeline names nobody.
    if (timeline_) timeline_->Record(MatchEventKind::Catch, victim, killer == victim ? nullptr : killer);
    // A catch without a killer (characters that start the level down) only counts.
    if (!killer || !victim || killer == victim) return;
    if (killer->IsMe()) ++gameDataCount.killHuman;
    if (VibrationOn()) engine::Haptics().WarningPulse();
    if (killer->IsMe()) ShowCoinEffect(victim->transform(), 0);
    engine::Vector3 direction = victim->transform().position() - killer->transform().position();
    // The height is dropped so that a catch on a slope or a step still throws the blood level with
    // the ground.
    direction.y = 0;
    direction = direction.Normalized();
    if (DebugSettings::_Blood.Value()) SpawnBlood(victim, direction);
    if (victim->IsMe()) {
        ResultFlags::KillerKill = true;
        DelaySetDefeat(kResultDelay);
        // The player's own catch settles the match, so the count for a killer player further down
        // is not looked at.
        return;
    }
    HumanBase* player = Player();
    if (LiveHumanSize <= 0 && player && player->IsZombie() && !isWin && !isDead) {
        // An escape stays in GoOutHumanSize after ResumeMatch clears the defeat it caused, so
        // catching the rest still ends in defeat. With five survivors caught and none escaped, the
        // count falls from 5 to 0 and the killer wins.
        if (GoOutHumanSize > 0) {
            DelaySetDefeat(kResultDelay);
        } else {
            if (ZombieShowTimer* reveal = world().FindObjectOfType<ZombieShowTimer>()) reveal->KillerWin();
            // The longer delay leaves room for the reveal's KillerWin before the panel covers the
            // scene.
            DelaySetWin(kKillerVictoryDelay);
        }
    }
}

void GameManager::PlayerReboneListener(HumanBase* rescued, HumanBase* rescuer) {
    // Undoes the step taken at the catch: 3 falls to 2 and returns to 3. It happens without a
    // rescuer too, as a revive also puts a survivor back in play.
    ++LiveHumanSize;
    if (timeline_) timeline_->Record(MatchEventKind::Rescue, rescued, rescuer);
    if (rescuer && rescuer->IsMe()) {
        ++gameDataCount.helpHuman;
        if (rescued) ShowCoinEffect(rescued->transform(), 0);
    }
}

void GameManager::ZombieShowListener(HumanBase* killer) {
    if (timeline_) timeline_->Record(MatchEventKind::Reveal, killer);
    // The timeline notes the reveal for either kind of killer; the changes below are for a player
    // who is the killer.
    if (!killer || !killer->IsMe()) return;
    SetPabColor(engine::Color(1, 1, 1, 0.1f));
    // The survivors stay hidden from the killer player until its vision finds them.
    for (HumanBase* h : humanBases)
        if (h && h != killer && h->animControl) h->animControl->SetMaterial(0.0f);
}
