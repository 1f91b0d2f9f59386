/*
 * Runs the match's two clocks: a countdown that ends by choosing a killer, then the match clock
 * that settles win or defeat when it runs out. RevealKiller leads through StageKiller to
 * PlayerToZombie, which stops the match and sends the camera to the killer; StagingRoutine waits
 * for the camera, transforms the killer and schedules the sounds, the effects and FinishStaging,
 * which lets the match go on. The vision cone, the light and the exit labels are collected and
 * hidden in Awake, so the reveal only has to place, tint and show them.
 */
#include "match/reveal/ZombieShowTimer.h"

#include <algorithm>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/panels/PanelStack.h"
#include "foundation/settings/DebugSettings.h"
#include "foundation/settings/ExperimentSwitches.h"
#include "foundation/settings/GameSetting.h"
#include "match/attributes/AnimControl.h"
#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchSounds.h"
#include "match/controller/MatchPuppet.h"
#include "match/controller/MatchStaging.h"
#include "match/controller/MatchTimeline.h"
#include "match/level_objects/ButtonGroup.h"
#include "match/reveal/LevelTuningHook.h"
#include "match/reveal/VisionConeTarget.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace {

// The vision cone on the "VisualField" child, as a component.
engine::Component* ConeOn(engine::Transform* field) {
    if (!field) return nullptr;
    // The interface is not itself a component, so the cast crosses over to the component that
    // implements it. The result is null when there is none.
    return dynamic_cast<engine::Component*>(field->gameObject().GetComponent<IVisionConeTarget>());
}

constexpr float kPopupChanceAt = 0.05f;
constexpr float kPlayerKillerDraw = 0.65f;  // a draw at or above it makes the player the killer
constexpr float kCameraPoll = 0.25f;
constexpr float kTurnSeconds = 0.2f;
constexpr float kEffectsDelay = 0.5f;
constexpr float kEffectsSeconds = 8.0f;
constexpr float kScreamDelay = 0.35f;
constexpr float kRevealSeconds = 2.0f;
constexpr float kDarkFadeSeconds = 0.4f;
constexpr int kMorphEffectSound = 6;
constexpr int kMorphScreamSound = 5;
constexpr int kSurvivorMusic = 101;
constexpr int kKillerMusic = 104;
const engine::Vector3 kRevealCameraOffset{2, 3, 0};
const engine::Vector3 kConeOnKiller{0, 0.05f, -0.1f};
const engine::Vector3 kPointLightOnKiller{0, 2.25f, 0.4f};

// Searches the current world on each call and gives null when there is no world or no match, so
// callers check the result.
GameManager* Match() {
    return engine::World::HasCurrent() ? engine::World::Current().FindObjectOfType<GameManager>() : nullptr;
}

void Record(MatchEventKind kind, const HumanBase* subject = nullptr) {
    if (GameManager* match = Match(); match && match->timeline()) match->timeline()->Record(kind, subject);
}

}  // namespace

HumanBase* ZombieShowTimer::Player() { return GameManager::Player(); }

// ---- set-up ----

void ZombieShowTimer::Awake() {
    FindConeAndLights();
    CollectExitLabels();
    ZombieTimer = MyTimer(ShowTime);
    GameTimer = MyTimer(MatchClockSeconds);
    ZombiePlayer = nullptr;
    HasZombie = false;
    revealElapsed_ = 0;
    // Comes after the resets above, so that Awake does not overwrite what the level's tuning sets.
    LevelTuningHook::ApplyBeginSetting();
}

void ZombieShowTimer::FindConeAndLights() {
    VisualField = transform().Find("VisualField");
    if (engine::Transform* light = transform().Find("pointLight")) {
        pointLight = light->gameObject().GetComponent<engine::Light>();
        light->gameObject().SetActive(false);
    }
    if (VisualField) {
        fieldView = ConeOn(VisualField);
        if (auto* cone = VisualField->gameObject().GetComponent<IVisionConeTarget>()) cone->Prepare();
        // The cone is still inactive (its renderer not awake): asking for its own material
        // makes it now, so the reveal can tint it.
        if (auto* cone = VisualField->gameObject().GetComponent<engine::MeshRenderer>()) {
            cone->material();
            fvMat = cone->sharedMaterial();
            // The starting colour is remembered because later tints keep parts of it, such as its
            // alpha.
            fvColor = fvMat->GetColor("_Color");
        }
        ShowCone(false);
    }
}

void ZombieShowTimer::CollectExitLabels() {
    exitLabels.clear();
    world().FindAllWithTag("Exit", exitLabels);
    for (engine::GameObject* label : exitLabels) {
        // Detached before scaling, so that a scale of one is no longer multiplied by a parent's,
        // and the label stays put if its former parent moves.
        label->transform().DetachFromParent();
        label->transform().SetLocalScale(engine::Vector3::One());
        label->SetActive(false);
    }
}

void ZombieShowTimer::ShowExitLabels() {
    for (engine::GameObject* label : exitLabels)
        if (label) label->SetActive(true);
}

void ZombieShowTimer::ShowCone(bool visible) {
    if (VisualField) VisualField->gameObject().SetActive(visible);
}

// The colour is remembered even without a material, since the reveal reads its parts back from
// fvColor.
void ZombieShowTimer::SetConeColor(engine::Color color) {
    fvColor = color;
    if (fvMat) fvMat->SetColor("_Color", color);
}

void ZombieShowTimer::OnEnable() {
    EventCenter::AddListener(GameEvents::ZombieShow, this, &ZombieShowTimer::ZombieShowListener);
}

void ZombieShowTimer::OnDisable() {
    EventCenter::RemoveListener(GameEvents::ZombieShow, this, &ZombieShowTimer::ZombieShowListener);
}

void ZombieShowTimer::SetFieldOfViewData(float outRadius, float minRadius, float angle) {
    // Looks again if Awake found no cone; with none at all the call does nothing.
    if (!fieldView) fieldView = ConeOn(VisualField);
    if (auto* cone = dynamic_cast<IVisionConeTarget*>(fieldView)) cone->SetTargetData(outRadius, minRadius, angle);
}

// ---- every frame ----

void ZombieShowTimer::Update() {
    const float dt = GameManager::DeltaTime();
    // The ring's time is written directly and capped at its duration. IsFinish is left alone, so
    // this machine neither chooses a killer nor starts the match clock by itself.
    if (match_puppet::Active()) {
        // Another machine reveals the killer and runs the clock; the countdown ring still runs.
        if (!HasZombie) ZombieTimer.timer = std::min(ZombieTimer.timer + dt, ZombieTimer.DurationTime);
        return;
    }
    // The finished countdown is the switch between the two phases: from the next frame on only the
    // match clock runs.
    if (ZombieTimer.IsFinish)
        RunClock(dt);
    else
        RevealCountdown(dt);
}

void ZombieShowTimer::RunClock(float dt) {
    GameTimer.OnUpdate(dt);
    // A match already won or lost ignores the end of the clock.
    if (!GameTimer.IsFinish || GameManager::isWin || GameManager::isDead) return;
    GameManager* match = Match();
    if (!match) return;
    Record(MatchEventKind::ClockOut);
    HumanBase* player = Player();
    // Running out of time favours the killer: a player on that side wins, any other player loses.
    if (player && player->IsZombie()) {
        KillerWin();
        match->SetWin();
    } else {
        // The player did not get out in time (whoever else did).
        match->SetDefeat();
    }
}

void ZombieShowTimer::RevealCountdown(float dt) {
    // A level without a killer ends the countdown on its first frame and returns before
    // RevealKiller, so nobody is chosen and the match clock starts on the next frame.
    if (IsNotZomble) {
        if (HumanBase* player = Player()) player->ChangeToHuman();
        ZombieTimer.SetFinish();
        ShowExitLabels();
        return;
    }
    ZombieTimer.OnUpdate(dt);
    revealElapsed_ = ZombieTimer.timer;
    // The condition stays true once 0.05 is passed. The popups depend on IsPressDown rather than
    // on the condition itself, which would push the panel again every frame.
    timeShowCharacter.OnUpdate(revealElapsed_ >= kPopupChanceAt);
    if (timeShowCharacter.IsPressDown) {
        // Each popup decides itself whether it shows.
        EventCenter::Broadcast(GameEvents::OpenNewCharacterUI);
        PanelStack::Get().PushPanel(UIPanelType::UnlockPropPanel);
    }
    if (ZombieTimer.IsFinish) RevealKiller();
}

// A forced side goes before the draw, and forcing the player goes before forcing someone else.
// Otherwise a draw of 0.7 makes the player the killer, while 0.5 takes the first character in the
// list that is not the player. Null means nobody qualifies.
HumanBase* ZombieShowTimer::ChooseKiller(float draw) const {
    HumanBase* player = Player();
    if (SetZombieIsPlayer) return player;
    GameManager* match = Match();
    if (!match) return nullptr;
    const std::vector<HumanBase*>& all = match->humanBases;
    if (SetZombieIsNotPlayer) {
        for (HumanBase* h : all)
            if (h && !h->IsMe() && !h->IsDead) return h;
        return nullptr;
    }
    if (draw >= kPlayerKillerDraw && player) return player;
    if (all.empty()) return nullptr;
    // The player may stand first in the list, in which case the second character is taken; a list
    // holding the player alone gives nobody.
    if (!all[0]->IsMe()) return all[0];
    return all.size() > 1 ? all[1] : nullptr;
}

void ZombieShowTimer::RevealKiller() {
    DebugSettings::View.SetValue(false);
    const bool draws = !SetZombieIsPlayer && !SetZombieIsNotPlayer;
    // A forced side takes no number from the world's random source, so later draws are not
    // shifted; ChooseKiller ignores the 0 passed instead.
    HumanBase* killer = ChooseKiller(draws ? world().random().Value() : 0.0f);
    GameManager* match = Match();
    if (!killer) {
        // Nobody can be the killer: the match goes on as a level without one, with the
        // switches live so the door can still be opened.
        engine::log::Write("reveal: no character can be the killer");
        if (match)
            for (HumanBase* h : match->humanBases) h->ChangeToHuman();
        std::vector<ButtonGroup*> groups;
        world().FindObjectsOfType<ButtonGroup>(groups);
        // The groups are called directly rather than through a ZombieShow broadcast, so no other
        // listener reacts to a reveal that has no killer.
        for (ButtonGroup* g : groups) g->ZombieShowListener(nullptr);
        ShowExitLabels();
        return;
    }
    StageKiller(*killer);
}

void ZombieShowTimer::StageKiller(HumanBase& killer) {
    // Ends the countdown even if time is left, so that Update moves on to the match clock and does
    // not choose a second killer.
    ZombieTimer.SetFinish();
    ZombiePlayer = &killer;
    HasZombie = true;
    // Runs once ZombiePlayer and HasZombie are set, so that the tuning can tell who the killer is.
    LevelTuningHook::ApplyGameSetting();
    if (GameManager* match = Match())
        for (HumanBase* h : match->humanBases)
            if (h != &killer) h->ChangeToHuman();
    PlayerToZombie(&killer);
}

// ---- staging ----

void ZombieShowTimer::PlayerToZombie(HumanBase* player) {
    if (!player) return;
    EventCenter::Broadcast<HumanBase*>(GameEvents::ZombieShow, player);
    if (GameManager* match = Match()) match->GameStop();
    staging::CameraShow(player->transform(), kRevealCameraOffset);
    // Read after the broadcast on purpose: ZombieShowListener sets the alpha to 0.8 for an AI
    // killer, and the red tint must keep it. A player killer gets green with the alpha the cone
    // had.
    const float alpha = fvColor.a;
    SetConeColor(player->IsMe() ? engine::Color(0, 1, 0, alpha) : engine::Color(1, 0, 0, alpha));
    StartRoutine(StagingRoutine(player));
}

engine::Routine ZombieShowTimer::StagingRoutine(HumanBase* killer) {
    // The killer may be destroyed during the waits, so the handle is checked after them instead of
    // relying on the pointer.
    engine::Handle<HumanBase> who(killer);
    for (;;) {
        // The first check comes after a quarter second, and the change may trail the camera's
        // arrival by up to as much again.
        co_await engine::WaitSeconds(kCameraPoll);
        if (staging::CameraArrived()) break;
    }
    if (!who) co_return;
    who->ChangeToZombie();
    // The turn and the three delays below start from the same moment and do not wait for each
    // other: sounds at 0.35 s, effects at 0.5 s, the end of the staging at 2 s.
    StartRoutine(TurnRoutine(killer));
    Invoke(kEffectsDelay, [this, who] {
        if (!who) return;
        engine::ObjectPool& pool = world().pool();
        engine::Vector3 at = who->transform().position() + engine::Vector3(0, 0.2f, 0);
        for (const engine::TemplateRef& effect : ZombieEffects) {
            if (effect.empty()) continue;
            // Each effect is handed back to the pool after 8 s, well past the end of the staging;
            // one that could not be taken is skipped.
            if (engine::GameObject* fx = pool.Take(effect.path, at, engine::Quaternion::Identity()))
                pool.Return(fx, kEffectsSeconds);
        }
    });
    Invoke(kScreamDelay, [] {
        MatchSounds::Get().PlaySound(kMorphEffectSound);
        MatchSounds::Get().PlaySound(kMorphScreamSound);
    });
    Invoke(kRevealSeconds, [this, who] {
        if (who) FinishStaging(who.Get());
    });
}

engine::Routine ZombieShowTimer::TurnRoutine(HumanBase* killer) {
    engine::Handle<HumanBase> who(killer);
    const engine::Quaternion from = killer->transform().rotation();
    const engine::Quaternion to = engine::Quaternion::Euler(0, 90, 0);
    for (float elapsed = 0; elapsed <= kTurnSeconds;) {
        if (!who) co_return;
        who->transform().SetRotation(engine::Quaternion::Slerp(from, to, elapsed / kTurnSeconds));
        co_await engine::NextFrame();
        elapsed += world().time().deltaTime;
    }
}

void ZombieShowTimer::FinishStaging(HumanBase* killer) {
    IMatchSounds* audio = &MatchSounds::Get();
    audio->ChangeMusicVolume(std::clamp(GameSetting::Sound().Value(), 0.0f, 1.0f));
    HumanBase* player = Player();
    // The track follows the player's own side, not that of the character being revealed.
    audio->PlayMusic(player && player->IsZombie() ? kKillerMusic : kSurvivorMusic, true);
    staging::CameraToPlayer();
    if (GameManager* match = Match()) match->GameContinue();
    if (VisualField) {
        // From here the cone hangs on the killer and follows it. Place and rotation are set before
        // it is shown, so it does not appear at its old spot.
        VisualField->SetParent(&killer->transform(), false);
        VisualField->SetLocalPosition(kConeOnKiller);
        VisualField->SetLocalRotation(engine::Quaternion::Identity());
        ShowCone(true);
    }
    ShowExitLabels();
    // Broadcast last, so that listeners find the match running again and the cone and exit labels
    // visible.
    EventCenter::Broadcast<HumanBase*>(GameEvents::KillerShow, killer);
}

// For an AI killer only the cone's alpha changes. For a player killer the scene darkens, and only
// when the experiment switch is on.
void ZombieShowTimer::ZombieShowListener(HumanBase* killer) {
    if (!killer) return;
    if (!killer->IsMe()) {
        SetConeColor(engine::Color(fvColor.r, fvColor.g, fvColor.b, 0.8f));
        return;
    }
    if (ExperimentSwitches::KillerEffectAB == 1.0f) StartRoutine(DarkRevealRoutine(killer));
}

// Works in two steps of 0.4 s: the main light fades out, then a light on the killer rises to 2
// while reflections and ambient light fall from 1 towards 0.7. A quarter of the way through the
// first step the main light is at 0.75.
engine::Routine ZombieShowTimer::DarkRevealRoutine(HumanBase* killer) {
    engine::Handle<HumanBase> who(killer);
    engine::RenderSettings& scene = engine::RenderSettings::current();
    for (float t = 0; t < kDarkFadeSeconds; t += world().time().deltaTime) {
        if (mainLight) mainLight->intensity = 1.0f - t / kDarkFadeSeconds;
        co_await engine::NextFrame();
    }
    if (mainLight) {
        // The loop's last step stops short of zero, so the end value is set here before the light
        // is switched off.
        mainLight->intensity = 0;
        mainLight->SetEnabled(false);
    }
    if (!who) co_return;
    if (pointLight) {
        pointLight->gameObject().SetActive(true);
        pointLight->transform().SetParent(&who->transform(), false);
        pointLight->transform().SetLocalPosition(kPointLightOnKiller);
        pointLight->intensity = 0;
    }
    for (float t = 0; t < kDarkFadeSeconds; t += world().time().deltaTime) {
        const float k = t / kDarkFadeSeconds;
        if (pointLight) pointLight->intensity = 2.0f * k;
        scene.reflectionIntensity = 1.0f - 0.3f * k;
        scene.ambientIntensity = 1.0f - 0.3f * k;
        co_await engine::NextFrame();
    }
    // Only the alpha changes; the colour is read back from fvColor and so keeps the tint
    // PlayerToZombie gave it.
    SetConeColor(engine::Color(fvColor.r, fvColor.g, fvColor.b, 0.4f));
    if (pointLight) pointLight->intensity = 2.0f;
    scene.reflectionIntensity = 0.5f;
}

// ---- results ----

void ZombieShowTimer::KillerWin() {
    HumanBase* player = Player();
    if (!player) return;
    if (player->animControl) {
        // The index goes in before the dance is started, so that the animator already knows which
        // one to play.
        player->animControl->SetValue("DanceIndex", 0.0f);
        player->animControl->SetValue("Dance");
    }
    // Turns the winner towards +x, the side to which the reveal camera's offset is shifted.
    player->transform().SetRotation(engine::Quaternion::LookRotation(engine::Vector3::Right()));
    // The character and its navigation agent are switched off so that neither moves it during the
    // dance.
    player->SetEnabled(false);
    if (player->agent) player->agent->SetEnabled(false);
    staging::CameraShow(player->transform(), kRevealCameraOffset);
    ShowCone(false);
}

// Gives time back to the match clock without going below zero: with 50 s elapsed, moving back 20
// leaves 30; with 10 s elapsed it leaves 0.
void ZombieShowTimer::MoveClockBack(float seconds) {
    const float elapsed = GameTimer.timer;
    // The elapsed time is saved first because the restart resets it. The restart is needed to
    // clear a finished state, which writing the time alone would not do.
    GameTimer.ReStart();
    GameTimer.timer = std::max(elapsed - seconds, 0.0f);
}
