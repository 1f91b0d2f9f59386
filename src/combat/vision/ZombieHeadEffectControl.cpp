/*
 * Shows the killer's alert icons and drops footstep effects at survivors close to a player killer.
 * Update feeds signedTimer with whether the killer has targets; its edges choose the icon and
 * restart clearMeshTime, which later hides it. The footstep part depends on BuildFootstepTimers,
 * which runs shortly after Start and ties humanTimer to the match's character list by index.
 */
#include "combat/vision/ZombieHeadEffectControl.h"

#include "combat/audio/AudioManager.h"
#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/ScreenInfo.h"

namespace {

constexpr float kTimersAfterStart = 0.1f;
const engine::Vector3 kFootstepOffset{0, 0.04f, 0};

engine::GameObject* Child(engine::Transform& parent, const char* name) {
    engine::Transform* t = parent.Find(name);
    return t ? &t->gameObject() : nullptr;
}

void Show(engine::GameObject* icon, bool visible) {
    if (icon) icon->SetActive(visible);
}

}  // namespace

void ZombieHeadEffectControl::Awake() {
    wenhao = Child(transform(), "wenhao");
    gantan = Child(transform(), "gantan");
}

void ZombieHeadEffectControl::Start() {
    SetMesh(-1);
    // Starts out finished so that the very first sighting plays the sound instead of waiting out
    // the gap.
    audioDelty.SetFinish();
    Invoke(kTimersAfterStart, [this] { BuildFootstepTimers(); });
}

void ZombieHeadEffectControl::BuildFootstepTimers() {
    manager_ = world().FindObjectOfType<GameManager>();
    const std::size_t characters = manager_ ? manager_->humanBases.size() : 0;
    // The size is fixed here; LeaveFootsteps checks both lengths, so characters added to the list
    // later get no timer and leave no footsteps.
    humanTimer.assign(characters, MyTimer(kFootstepSeconds));
    // A survivor leaves one footstep at a time (each fades before the next): one copy each.
    if (!footstep.empty()) world().pool().Prewarm(footstep.path, static_cast<int>(characters));
}

void ZombieHeadEffectControl::UpdatePosition() {
    const HumanBase* killer = ZombieShowTimer::ZombiePlayer;
    if (!killer) return;
    transform().SetPosition(killer->Position() + engine::Vector3::Up() * HeightMul);
    transform().SetRotation(engine::Quaternion::Euler(0, kYaw, 0));
}

void ZombieHeadEffectControl::SetMesh(int index) {
    if (index < -1 || index > 1) return;
    Show(gantan, index == 1);
    Show(wenhao, index == 0);
}

void ZombieHeadEffectControl::Update() {
    const HumanBase* killer = ZombieShowTimer::ZombiePlayer;
    // The timers stand still too while there is no killer or the match is over.
    if (!ZombieShowTimer::HasZombie || !killer || GameManager::isWin || GameManager::isDead) {
        SetMesh(-1);
        return;
    }
    if (engine::ScreenInfo::drawn()) UpdatePosition();  // the icons are only seen
    const float dt = world().time().deltaTime;
    signedTimer.OnUpdate(!killer->targets.empty());
    audioDelty.OnUpdate(dt);
    if (signedTimer.IsPressDown) {
        SetMesh(1);
        // The icon appears on every new sighting, but the sound waits for its gap: after an alert
        // at 0 s, a sighting at 3 s is silent and one at 6 s sounds again.
        if (audioDelty.IsFinish) {
            AudioManager::Instance()->PlayAudio(kAlertSound);
            audioDelty.ReStart();
        }
        clearMeshTime.ReStart();
    }
    if (signedTimer.IsPressUp) {
        SetMesh(0);
        clearMeshTime.ReStart();
    }
    clearMeshTime.OnUpdate(dt);
    // Stays true once the second is up, so the icons are hidden again on every frame until an edge
    // restarts the timer.
    if (clearMeshTime.IsFinish) SetMesh(-1);
    if (killer->IsMe()) LeaveFootsteps();
}

void ZombieHeadEffectControl::LeaveFootsteps() {
    const HumanBase* killer = ZombieShowTimer::ZombiePlayer;
    GameManager* manager = manager_.Get();
    if (!manager) return;
    const std::vector<HumanBase*>& humans = manager->humanBases;
    // Unscaled time, unlike the icon timers, so slowing the game does not stretch the footstep
    // interval.
    const float dt = world().time().unscaledDeltaTime;
    for (std::size_t i = 0; i < humanTimer.size() && i < humans.size(); ++i) {
        HumanBase* h = humans[i];
        if (!h || h == killer || h->IsDead) continue;
        // Out of range the timer pauses and is not reset: after 1.5 s nearby, a survivor who
        // leaves and returns drops a footstep 0.5 s later.
        if (engine::Vector3::Distance(h->Position(), killer->Position()) >= Radius) continue;
        humanTimer[i].OnUpdate(dt);
        if (!humanTimer[i].IsFinish) continue;
        humanTimer[i].ReStart();
        if (footstep.empty()) continue;
        engine::ObjectPool& pool = world().pool();
        engine::GameObject* step = pool.Take(footstep.path, h->Position(), engine::Quaternion::Identity(), &h->transform());
        if (!step) continue;
        // The object is parented to the survivor and may have been used before, so its offset,
        // rotation and scale are all set afresh. The rotation is set in world space, so the
        // survivor's facing does not turn it at this point.
        step->transform().SetLocalPosition(kFootstepOffset);
        step->transform().SetRotation(engine::Quaternion::Identity());
        step->transform().SetLocalScale(engine::Vector3::One());
        pool.Return(step, kFootstepLifeSeconds);
    }
}
