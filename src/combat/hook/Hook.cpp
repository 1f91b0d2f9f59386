#include "combat/hook/Hook.h"

#include "combat/hook/Shooter.h"
#include "match/characters/HumanBase.h"
#include "match/controller/MatchPuppet.h"
#include "match/controller/MatchTimeline.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {
// A contact this close to the far point ends a flight that was over anyway: the return takes
// the ordinary leg instead of a time divided by (almost) nothing.
constexpr float kAtTheEnd = 0.01f;
}  // namespace

void Hook::Awake() {
    if (!shooter) shooter = gameObject().GetComponentInParent<Shooter>();
    // The chain's links hang on the flying hook.
    transform().ReserveChildren(transform().children().size() + Shooter::kPrewarmLinks);
}

// A flying copy comes from the pool, under no weapon: its thrower's hook hands it the
// shooter before its first frame. Only a hook that has none by then is a fault.
void Hook::Start() {
    if (!shooter) engine::log::Write("Error");
}

void Hook::LaunchSkill(HumanBase* thrower, float hookLength, engine::Vector3 dir, float atkDurTime) {
    if (!thrower) return;
    initPos = transform().position() + transform().forward() * kLaunchAhead;
    moveDurTime = atkDurTime * 0.5f;
    gameObject().SetActive(false);
    engine::GameObject* copyObject = world().pool().Take(kTemplate, initPos, transform().rotation());
    Hook* copy = copyObject ? copyObject->GetComponent<Hook>() : nullptr;
    if (!copy) {
        gameObject().SetActive(true);
        return;
    }
    copy->human = thrower;
    copy->isAtking = true;
    copy->initPos = initPos;
    copy->endPos = transform().position() + dir.Normalized() * hookLength;
    copy->moveDurTime = moveDurTime;
    copy->initHook = this;
    copy->shooter = shooter;
    copy->pirateAni = pirateAni;
    copy->curTarget = {};
    copy->throwerAt_ = thrower->Position();
    copy->ShootMoveHook(moveDurTime);
    if (pirateAni) pirateAni->SetTrigger("LaunchSkill");
    MatchTimeline::RecordInMatch(MatchEventKind::HookThrow, thrower);
}

void Hook::ShootMoveHook(float durTime) {
    if (shooter) shooter->InitData(this);
    StartLeg(Leg::Out, endPos, durTime);
}

void Hook::BackMoveHook(float durTime) {
    engine::log::Write("钩子返回。。。");
    if (shooter) shooter->BackHook();
    StartLeg(Leg::Back, initPos, durTime);
}

void Hook::StartLeg(Leg leg, engine::Vector3 to, float durTime) {
    leg_ = leg;
    // Starting from the current position lets a leg that is cut short turn round without a jump.
    legFrom_ = transform().position();
    legTo_ = to;
    legElapsed_ = 0;
    legDuration_ = durTime;
}

void Hook::Update() {
    if (leg_ == Leg::None) return;
    legElapsed_ += world().time().deltaTime;
    // A zero or negative duration gives k = 1, which finishes the leg at once and avoids the
    // division.
    const float k = legDuration_ <= 0 || legElapsed_ >= legDuration_ ? 1.0f : legElapsed_ / legDuration_;
    transform().SetPosition(legFrom_ + (legTo_ - legFrom_) * k);
    // Runs after the move and before the end check, so the survivor also gets the final position.
    if (leg_ == Leg::Back) DragTarget();
    if (k < 1.0f) return;
    if (leg_ == Leg::Out)
        BackMoveHook(legDuration_);
    else
        Arrived();
}

// The thrower stands where it threw from until the hook is back: a survivor dragged onto it
// must not push it aside (the crowd keeps agents apart after the frame's updates).
void Hook::LateUpdate() {
    if (leg_ == Leg::None) return;
    HumanBase* thrower = human.Get();
    if (!thrower) return;
    const engine::Vector3 at = thrower->Position();
    if ((at - throwerAt_).SqrMagnitude() > 0) thrower->transform().SetPosition(throwerAt_);
}

void Hook::DragTarget() {
    HumanBase* target = curTarget.Get();
    if (!target) return;
    const engine::Vector3 at = transform().position();
    const engine::Vector3 own = target->transform().position();
    // The target keeps its own height; x and z follow the hook.
    target->transform().SetPosition({at.x, own.y, at.z});
}

void Hook::OnTriggerEnter(engine::Collider& other) {
    if (!isAtking || leg_ == Leg::None || other.isTrigger || match_puppet::Active()) return;
    engine::log::Writef("技能发动，碰到。。%s", other.gameObject().name.c_str());
    HumanBase* thrower = human.Get();
    if (other.CompareTag("Player")) {
        HumanBase* touched = other.gameObject().GetComponentInParent<HumanBase>();
        if (touched && touched != thrower && touched != curTarget.Get() && InLineOfThrow(*touched)) {
            curTarget = touched;
            MatchTimeline::RecordInMatch(MatchEventKind::HookCatch, touched, thrower);
        }
    }
    const engine::Vector3 at = transform().position();
    const float toEnd = engine::Vector3::Distance(at, endPos);
    const float toStart = engine::Vector3::Distance(at, initPos);
    BackMoveHook(toEnd < kAtTheEnd ? moveDurTime : moveDurTime * toStart / toEnd);
}

// A wall and a survivor behind it may touch the hook within one physics step: the survivor
// is caught only with no wall between it and where the throw started.
bool Hook::InLineOfThrow(const HumanBase& touched) const {
    static const engine::LayerMask walls = engine::MaskOf({"Wall"});
    const engine::Vector3 to{touched.Position().x, initPos.y, touched.Position().z};
    const engine::Vector3 way = to - initPos;
    const float distance = way.Magnitude();
    if (distance < 1e-4f) return true;
    engine::RaycastHit hit;
    if (!engine::physics::Raycast(initPos, way / distance, hit, distance, walls)) return true;
    engine::log::Writef("钩子被墙挡住: %s", touched.gameObject().name.c_str());
    return false;
}

void Hook::Arrived() {
    leg_ = Leg::None;
    curTarget = {};
    isAtking = false;
    if (HumanBase* thrower = human.Get()) {
        thrower->SetSpeedMul(1);
        thrower->SetStop(false);
    }
    // "ExitMotion" is the thrower's bool that ends the throw's motion.
    if (pirateAni) pirateAni->SetBool("ExitMotion", true);
    Shooter* chain = shooter;
    if (Hook* atRest = initHook.Get()) {
        atRest->gameObject().SetActive(true);
        if (chain) chain->OverShoot();
        chain = nullptr;
        world().pool().Return(&gameObject());
    }
    engine::log::Write("技能结束。。。。。。");
    if (chain) chain->OverShoot();
}
