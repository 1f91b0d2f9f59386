/*
 * Runs one computer-driven character on top of the HumanBase step. Awake finds or builds the
 * decision Animator, and Update then works through its cases in a fixed order: an outside-placed
 * puppet and an escaped character return early, the others go on to standing still, outside
 * steering, window jumps and the rescue pose. Outside steering and walking out both switch the
 * decision Animator off, so that only one source sets the agent's velocity. The ground and wall
 * probes serve the choice of random destinations.
 */
#include "match/ai/AIControl.h"

#include "foundation/settings/DebugSettings.h"

#include <algorithm>
#include <cmath>

#include "match/ai/PropUse.h"
#include "match/ai/AIChase.h"
#include "match/ai/AIEscape.h"
#include "match/ai/AIOpen.h"
#include "match/ai/AIStroll.h"
#include "match/ai/AITouch.h"
#include "match/attributes/AnimControl.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchPuppet.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {

constexpr float kProbeLift = 3.0f;
// Measured from the lifted origin, so the ray ends 1 unit below the probed point: for a point at
// height 0 it covers heights 3 down to -1.
constexpr float kProbeLength = 4.0f;
// Multiplied by the frame time to give the share of the remaining turn: 0.02 s turns 0.2 of it,
// and 0.1 s or more turns all of it.
constexpr float kTurnRate = 10.0f;

bool ProbeDown(engine::Vector3 pos, const char* layer, engine::RaycastHit& hit) {
    const engine::Vector3 origin = pos + engine::Vector3::Up() * kProbeLift;
    return engine::physics::Raycast(origin, -engine::Vector3::Up(), hit, kProbeLength, engine::MaskOf({layer}));
}

}  // namespace

void AIControl::Awake() {
    HumanBase::Awake();
    SetUpDecisionMachine();
}

void AIControl::SetUpDecisionMachine() {
    // The model's Animator may sit on this object too: ours is the one running our definition.
    std::vector<engine::Animator*> animators;
    gameObject().GetComponents(animators);
    for (engine::Animator* a : animators)
        if (a->controllerPath == decisionController) AIStateAnim = a;
    // Only a missing machine is created; a second Animator with the same definition would decide
    // alongside the first.
    if (!AIStateAnim) {
        AIStateAnim = gameObject().AddComponent<engine::Animator>();
        AIStateAnim->SetController(decisionController);
    }
    // Each behaviour is added only when the Animator lacks it, so none runs twice in its state.
    // The names must match the states of the definition.
    if (!AIStateAnim->GetBehaviour<AIStroll>()) AIStateAnim->AddBehaviour<AIStroll>("stroll");
    if (!AIStateAnim->GetBehaviour<AIChase>()) AIStateAnim->AddBehaviour<AIChase>("chase");
    if (!AIStateAnim->GetBehaviour<AIEscape>()) AIStateAnim->AddBehaviour<AIEscape>("escape");
    if (!AIStateAnim->GetBehaviour<AITouch>()) AIStateAnim->AddBehaviour<AITouch>("touch");
    if (!AIStateAnim->GetBehaviour<AIOpen>()) AIStateAnim->AddBehaviour<AIOpen>("open");
}

void AIControl::SetDecision(const char* name, bool value) {
    if (AIStateAnim) AIStateAnim->SetBool(name, value);
}

bool AIControl::GetDecision(const char* name) const { return AIStateAnim && AIStateAnim->GetBool(name); }

void AIControl::Update() {
    HumanBase::Update();
    // The base step above has already run, so a puppet still gets that part.
    if (match_puppet::Active()) return;  // placed from outside, deciding nothing
    // Developer shortcut, with the developer mode only: the space bar drops a trap for a killer AI.
    if (IsZombie() && DebugSettings::OpenDebug.Value() && engine::Input::GetKeyDown(engine::Key::Space))
        PropUse::Use(this, PropType::SetTrap);
    if (!IsStop && !IsDead && attackJudge) attackJudge->UpdateAttackJudge();
    if (IsWin) {
        WalkOut();
        return;
    }
    // Repeated every frame while stopped, after the base step, so a velocity set earlier in the
    // frame does not last.
    if (IsStop && agent && agent->enabled()) agent->SetVelocity(engine::Vector3::Zero());
    if (steeredFromOutside_ && !IsStop && !IsDead) FollowOutsideWalk();
    if (agent && agent->enabled() && agent->isOnOffMeshLink() && !IsStop) PlayLinkForWallAnimation(kWindowJumpSeconds);
    if (IsHuman()) HelpAnimation();
}

void AIControl::SetSteeredFromOutside(bool on) {
    steeredFromOutside_ = on;
    // Cleared on both changes, so a direction left from earlier steering is not walked again.
    outsideWalk = {};
    // The decisions stand aside while a player steers; the escaped walk out on their own.
    if (AIStateAnim && !IsWin) AIStateAnim->SetEnabled(!on);
    if (!on && agent && agent->enabled()) agent->SetVelocity(engine::Vector3::Zero());
}

// Only the horizontal direction of outsideWalk counts, not its length: {3, 0, 4} becomes {0.6, 0,
// 0.8} and is then scaled by the side's speed. With the game speed under 0.01 it leaves before
// touching the agent's velocity.
void AIControl::FollowOutsideWalk() {
    if (!agent || !agent->enabled() || GameManager::Speed < 0.01f) return;
    const engine::Vector3 walk = engine::Vector3{outsideWalk.x, 0, outsideWalk.z}.Normalized();
    Speed = SideSpeed();
    agent->SetVelocity(walk * Speed * speedMul);
    FaceTowards(walk, world().time().deltaTime * kTurnRate);
    if (walk.SqrMagnitude() > 0) JumpWindowAhead();
}

void AIControl::WalkOut() {
    if (AIStateAnim) AIStateAnim->SetEnabled(false);
    if (coll) coll->SetEnabled(false);
    // The Animator and collider are already off here; once the match is decided, no new direction
    // or velocity is given.
    if (GameManager::isWin || GameManager::isDead) return;
    targetDir = WinTargetDir;
    if (targetDir == engine::Vector3::Zero()) return;
    FaceTowards(targetDir, world().time().deltaTime * kTurnRate);
    // The direction is not normalised here, so its length scales the speed: length 1 walks at
    // exactly Human_BaseSpeed.
    if (agent && agent->enabled()) agent->SetVelocity(targetDir * p_Para.Human_BaseSpeed);
}

void AIControl::HelpAnimation() {
    HumanBase* fallen = helpTarget.Get();
    const bool helping = fallen && agent && agent->enabled() && agent->velocity().Magnitude() < kHelpMaxSpeed;
    // Sent when false too, so the pose ends as soon as the helper moves off or its target is gone.
    if (animControl) animControl->SetHelping(helping);
    if (helping) FaceTowards(fallen->Position() - Position(), world().time().deltaTime * kTurnRate);
}

void AIControl::FaceTowards(engine::Vector3 dir, float t) {
    dir.y = 0;
    // After the height is dropped, a vector shorter than 0.0001 has no usable heading, so the
    // current facing stays.
    if (dir.SqrMagnitude() < 1e-8f) return;
    engine::Transform& tr = transform();
    tr.SetRotation(engine::Quaternion::Slerp(tr.rotation(), engine::Quaternion::LookRotation(dir), std::min(t, 1.0f)));
}

engine::Vector3 AIControl::GetRamdomPos(engine::Vector3 pos, float range) {
    // A negative range would swap the lower and upper bounds below.
    range = std::fabs(range);
    // Cuts the square at the level's edge: with pos.x 18 and range 4, x is drawn from 14 to 20,
    // not 14 to 22.
    const auto clampToLevel = [](float v) { return std::clamp(v, -kLevelHalfSize, kLevelHalfSize); };
    const float minX = clampToLevel(pos.x - range), maxX = clampToLevel(pos.x + range);
    const float minZ = clampToLevel(pos.z - range), maxZ = clampToLevel(pos.z + range);
    engine::Random& random = world().random();
    for (int i = 0; i < kRandomPosTries; ++i) {
        const float x = random.Range(minX, maxX);
        const float z = random.Range(minZ, maxZ);
        const engine::Vector3 candidate{x, 0, z};
        if (!PositionHasWall(candidate)) return GroundPosition(candidate);
    }
    return pos;
}

bool AIControl::PositionHasWall(engine::Vector3 pos) {
    engine::RaycastHit hit;
    return ProbeDown(pos, "Wall", hit);
}

engine::Vector3 AIControl::GroundPosition(engine::Vector3 pos) {
    engine::RaycastHit hit;
    return ProbeDown(pos, "Ground", hit) ? hit.point : engine::Vector3::Zero();
}

// Passes on the position of this moment only, so following a moving character takes repeated
// calls. A null target changes nothing.
void AIControl::FllowTarget(HumanBase* target) {
    if (target) SetTarget(target->Position());
}
