/*
 * Carries the shared life of a character: movement orders, hits, being caught and rescued, side
 * changes and window jumps. Awake looks up the sibling components, and the other methods test
 * those pointers because a character may lack one of them. A hit goes through PlayerDead, which
 * lowers health and at zero lays the body down; PlayerRebone reverses that. Side changes adjust
 * the agent's permissions first and then the animation and state. Both jumps run as routines that
 * raise IsStop for their duration and pose the body frame by frame through JumpPose.
 */
#include "match/characters/HumanBase.h"

#include <algorithm>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "match/attributes/AnimControl.h"
#include "match/characters/PlayerControl.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchPuppet.h"
#include "match/input/InputManager.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavLink.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "match/characters/CharacterModel.h"

namespace {

// Measured to either side of the victim's forward direction, so the front sector is 120 degrees
// wide in total.
constexpr float kFrontCatchDegrees = 60;
constexpr float kAngleTolerance = 1e-3f;  // float error of an angle given as exactly 60
constexpr int kMaxHealth = 100;
constexpr float kRescuePointDelay = 0.3f;
constexpr float kMorphSeconds = 2.25f;
constexpr float kAttackIndexDelay = 0.2f;
constexpr float kFloorRayLength = 1;
constexpr float kFloorPush = 5;
constexpr std::size_t kTargetsCapacity = 16;

// Drops the height so that a facing built from the result stays level and the body does not tilt.
engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }

// Once either flag is set, hits and rescues no longer change anything.
bool MatchDecided() { return GameManager::isWin || GameManager::isDead; }

}  // namespace

// Room for 16 seen survivors up front, so adding to the list during play does not allocate until
// that is exceeded.
HumanBase::HumanBase() { targets.reserve(kTargetsCapacity); }

HumanBase::~HumanBase() = default;

void HumanBase::Awake() {
    agent = gameObject().GetComponent<engine::NavAgent>();
    coll = gameObject().GetComponent<engine::Collider>();
    animControl = gameObject().GetComponent<AnimControl>();
    modelsGroup = gameObject().GetComponent<CharacterModel>();
    transform().ReserveChildren(transform().children().size() + kEffectsCarried);
    Speed = p_Para.Human_BaseSpeed;
    if (agent) {
        agent->speed = p_Para.Human_BaseSpeed;
        // Window links are crossed only by the jump routines.
        agent->autoTraverseOffMeshLink = false;
    }
}

void HumanBase::Start() {}

// The animation gets speed as a share of the side speed: 2.5 units per second at a side speed of 5
// gives 0.5, and a boost can push it above 1. A side speed of 0 gives 0 instead of a division by
// zero.
void HumanBase::Update() {
    if (!animControl) return;
    const float side = SideSpeed();
    const float normalised = side > 0 ? Magnitude() / side : 0;
    animControl->SetAnimVelocity(normalised, State, world().time().deltaTime);
}

// Pushes loose floor pieces (tagged "Rigi") down under the character. Only a body in the
// physics world takes the push: a level without one (most of them) casts no floor ray.
void HumanBase::FixedUpdate() {
    const engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(world());
    if (!physics || physics->bodyCount() == 0) return;
    // Built on the first call that gets this far and then shared by all characters.
    static const engine::LayerMask ground = engine::MaskOf({"Ground"});
    engine::RaycastHit hit;
    if (!engine::physics::Raycast(Position(), engine::Vector3{0, -1, 0}, hit, kFloorRayLength, ground))
        return;
    if (!hit.collider->CompareTag("Rigi")) return;
    if (engine::Rigidbody* body = hit.collider->attachedRigidbody())
        body->AddForceAtPosition(engine::Vector3{0, -kFloorPush, 0}, hit.point);
}

bool HumanBase::IsMe() const {
    // The cast brings both pointers to the same base type, so the comparison is one of object
    // identity. It is false for everyone while no player exists.
    return PlayerControl::Instance != nullptr && static_cast<const HumanBase*>(PlayerControl::Instance) == this;
}

float HumanBase::Magnitude() const {
    // In a puppeted match the character is placed from outside, so the agent's velocity does not
    // describe how it walks.
    if (match_puppet::Active()) return placedSpeed;
    return agent ? agent->velocity().Magnitude() : 0;
}

engine::Vector3 HumanBase::Position() const { return transform().position(); }

bool HumanBase::IsWalk() const {
    if (!agent) return false;
    // A path still being computed counts as walking, since its remaining distance is not known
    // yet. A distance exactly equal to the stopping distance counts as walking too.
    return agent->pathPending() || agent->remainingDistance() >= agent->stoppingDistance;
}

float HumanBase::SideSpeed() const { return IsZombie() ? p_Para.Kill_BaseSpeed : p_Para.Human_BaseSpeed; }

// A side speed of 5 with a multiplier of 0.5 runs the agent at 2.5. Call it after changing either
// factor, as the agent keeps its own copy of the speed.
void HumanBase::ApplyAgentSpeed() {
    if (agent) agent->speed = SideSpeed() * speedMul;
}

void HumanBase::SetSpeedMul(float m) {
    speedMul = m;
    ApplyAgentSpeed();
}

// The change lands in the field of the current side, so a later opposite delta cancels it only if
// the character is still on that side.
void HumanBase::ChangeSpeed(float delta) {
    if (IsZombie())
        p_Para.Kill_BaseSpeed += delta;
    else
        p_Para.Human_BaseSpeed += delta;
    ApplyAgentSpeed();
}

// speedMul itself is left as it is, so it takes effect again at the next ApplyAgentSpeed.
void HumanBase::ApplyParameter() {
    if (!IsMe() && agent) agent->speed = SideSpeed();
}

void HumanBase::SetTarget(engine::Vector3 pos) {
    // While the agent is switched off, as during a player's window jump, the order is dropped and
    // not kept for later. Move and StopMove follow the same rule.
    if (agent && agent->enabled()) agent->SetDestination(pos);
}

void HumanBase::Move(engine::Vector3 offset) {
    if (agent && agent->enabled()) agent->Move(offset);
}

void HumanBase::StopMove() {
    if (agent && agent->enabled()) agent->ResetPath();
}

void HumanBase::PlayerDead(HumanBase* killer) {
    if (!killer) {
        engine::log::Writef("PlayerDead on %s without a killer: ignored", gameObject().name.c_str());
        return;
    }
    // A character already caught or escaped cannot be hit again, so the events below go out once
    // per catch.
    if (IsDead || IsWin || MatchDecided()) return;
    // With health 2 the first hit leaves 1 and sends Damage; the second leaves 0 and goes on to
    // the catch.
    p_Para.Human_Health = std::clamp(p_Para.Human_Health - 1, 0, kMaxHealth);
    if (p_Para.Human_Health > 0) {
        EventCenter::Broadcast<HumanBase*>(GameEvents::Damage, this);
        return;
    }
    // Set before the broadcast, so listeners already see the character as caught and a further hit
    // from one of them stops at the check above.
    IsDead = true;
    EventCenter::Broadcast<HumanBase*, HumanBase*>(GameEvents::PlayerDead, killer, this);
    // 0 degrees means the killer stands straight ahead of the victim. At 45 the catch is from the
    // front and DeadIndex becomes 1; at 120 it is from behind and DeadIndex becomes 0.
    const float angle = engine::Vector3::Angle(transform().forward(), killer->Position() - Position());
    LieDown(angle <= kFrontCatchDegrees + kAngleTolerance);
    if (!IsMe()) {
        // Position is read when the delay ends, not now, so the rescue point appears where the
        // caught animation has carried the body by then.
        Invoke(kRescuePointDelay, [this] {
            if (auto* manager = world().FindObjectOfType<GameManager>()) manager->CreatehelpRebone(Position(), this);
        });
    }
    // The collider is off by now, so the killer's list of seen survivors is cleaned here directly
    // instead of keeping a downed body as prey.
    if (ZombieShowTimer::HasZombie && ZombieShowTimer::ZombiePlayer) {
        auto& seen = ZombieShowTimer::ZombiePlayer->targets;
        seen.erase(std::remove(seen.begin(), seen.end(), this), seen.end());
    }
}

void HumanBase::PlayerRebone() {
    if (!IsDead || MatchDecided()) return;
    IsDead = false;
    // Back on its feet with one blow to take, as at the start: a shield's +1 on top of a
    // health left at 0 would not keep it up.
    p_Para.Human_Health = std::max(p_Para.Human_Health, 1);
    // The caught body may have left navigation, so the agent must be back on before the character
    // can take movement orders again.
    if (agent) agent->SetEnabled(true);
    GetUp();
    // Discards any slow or boost left from before the catch and writes the plain side speed to the
    // agent.
    SetSpeedMul(1);
}

void HumanBase::LieDown(bool fromFront) {
    if (animControl) {
        // Set before Dead, so the pose is already chosen when the state machine reacts to the
        // bool.
        animControl->SetValue("DeadIndex", fromFront ? 1.f : 0.f);
        animControl->SetValue("Dead", true);
    }
    if (agent && agent->enabled()) agent->ResetPath();
    // A downed body no longer blocks others or is met by physics rays; GetUp turns the collider on
    // again.
    if (coll) coll->SetEnabled(false);
    if (IsMe()) InputManager::OpenTouch = false;
}

void HumanBase::GetUp() {
    if (animControl) {
        animControl->SetValue("Dead", false);
        animControl->OnFOVLeave();
    }
    if (coll) coll->SetEnabled(true);
    if (IsMe()) InputManager::OpenTouch = true;
}

void HumanBase::ChangeToZombie() {
    if (agent) {
        // Clears the window area from the mask: bit 3 is worth 8, so 15 becomes 7. This block runs
        // before the side check, so a character that is already the killer gets these settings as
        // well.
        agent->areaMask &= ~(1 << kWindowAreaBit);
        // The killer walks into its prey instead of steering around it: the crowd's
        // avoidance would keep it circling just outside its reach.
        agent->obstacleAvoidance = false;
    }
    if (IsZombie()) return;
    playerType = PlayerType::Zombie;
    if (animControl) animControl->SetValue("Morph");
    IsStop = true;
    Invoke(kMorphSeconds, [this] { IsStop = false; });
    State = 1;
    // Called last, so an override sees the new side, State and IsStop.
    ChangeStateAction();
}

void HumanBase::ChangeToHuman() {
    if (agent) {
        // 15 sets bits 0 to 3, which includes the window area, so the survivor may cross windows
        // again.
        agent->areaMask = kSurvivorAreaMask;
        agent->obstacleAvoidance = true;
    }
    if (IsHuman()) return;
    playerType = PlayerType::Human;
    ChangeStateAction();
    if (animControl) animControl->OnFOVLeave();
}

// Assigning the new judge destroys the old one, so a judge must not trigger this from its own
// update and then go on using its members. An empty name gives AttackIndex 0, which SetAnimValue
// treats as bare-handed.
void HumanBase::ChangeAttackJudge(std::string_view name) {
    if (attackJudgeFactory)
        attackJudge = attackJudgeFactory(name, *this);
    else
        attackJudge.reset();
    const float attackIndex = name.empty() ? 0.f : 1.f;
    Invoke(kAttackIndexDelay, [this, attackIndex] {
        if (animControl) animControl->SetValue("AttackIndex", attackIndex);
    });
}

void HumanBase::PlayLinkForWallAnimation(float duration) {
    if (!agent || !agent->isOnOffMeshLink()) return;
    StartRoutine(LinkJumpRoutine(duration));
}

void HumanBase::PlayLinkForWallAnimation(float duration, engine::Vector3 endPos) {
    // A stopped jump does not reach its closing steps, but the new routine switches the agent back
    // on and clears IsStop at its own end.
    if (jumpWindows) StopRoutine(jumpWindows);
    jumpWindows = StartRoutine(WindowJumpRoutine(duration, endPos));
}

void HumanBase::JumpPose(engine::Vector3 start, engine::Vector3 end, engine::Vector3 startFacing,
                         engine::Vector3 targetFacing, float k) {
    // The two facings are blended as plain vectors, so opposite ones cancel out halfway: (0, 0, 1)
    // and (0, 0, -1) give zero at k 0.5. No rotation can be built from that, so the previous one
    // is kept for that frame.
    const engine::Vector3 facing = engine::Vector3::Lerp(startFacing, targetFacing, k);
    if (facing.SqrMagnitude() > 1e-8f) transform().SetRotation(engine::Quaternion::LookRotation(facing));
    // The curve is added on top of the straight path: with the default keys the body is 0.5 units
    // above the line at k 0.5 and on it at both ends.
    transform().SetPosition(engine::Vector3::Lerp(start, end, k) + engine::Vector3::Up() * WallCurve.Evaluate(k));
}

// Runs on match time: a frozen match holds the jump where it is.
engine::Routine HumanBase::LinkJumpRoutine(float duration) {
    IsStop = true;
    const engine::Vector3 start = Position();
    engine::Vector3 end = agent->currentOffMeshLinkData().endPos + engine::Vector3::Up() * agent->baseOffset;
    // Landing height equals take-off height, which leaves the curve as the only vertical motion.
    end.y = start.y;
    if (animControl) animControl->SetValue("JumpForWall");
    const engine::Vector3 targetFacing = Flat(end - start);
    const engine::Vector3 startFacing = Flat(transform().forward());
    // A duration of 0 skips the loop, so t / duration is never a division by zero.
    for (float t = 0; t < duration; t += GameManager::DeltaTime()) {
        JumpPose(start, end, startFacing, targetFacing, t / duration);
        co_await engine::NextFrame();
    }
    // Automatic link crossing is off, so the agent stays on the link until it is told here that
    // the crossing is done.
    agent->CompleteOffMeshLink();
    IsStop = false;
}

engine::Routine HumanBase::WindowJumpRoutine(float duration, engine::Vector3 endPos) {
    IsStop = true;
    const engine::Vector3 start = Position();
    if (animControl) animControl->SetValue("JumpForWall");
    // An active agent would keep holding the body to the navigation mesh and work against the
    // positions set by JumpPose.
    if (agent) agent->SetEnabled(false);
    // Not flattened here: JumpWindowAhead passes an end point at the character's own height, which
    // keeps the facing level.
    const engine::Vector3 targetFacing = endPos - start;
    const engine::Vector3 startFacing = Flat(transform().forward());
    for (float t = 0; t < duration; t += GameManager::DeltaTime()) {
        JumpPose(start, endPos, startFacing, targetFacing, t / duration);
        co_await engine::NextFrame();
    }
    if (agent) {
        // Must come before the path calls, which need an active agent. The reset drops the
        // destination given before the jump.
        agent->SetEnabled(true);
        agent->ResetPath();
        if (agent->isOnOffMeshLink()) agent->CompleteOffMeshLink();
    }
    IsStop = false;
}

// A survivor walking into a window jumps through it to its far side. The window's way (its
// first child) carries the navigation link whose ends are the two sides.
engine::Collider* HumanBase::JumpWindowAhead() {
    constexpr float kWindowRayHeight = 0.15f, kWindowRayLength = 0.4f, kWindowJumpSeconds = 0.7f;
    // ChangeToZombie clears the window bit, so this test also keeps the killer from jumping.
    if (!agent || !agent->enabled() || (agent->areaMask & (1 << kWindowAreaBit)) == 0) return nullptr;
    static const engine::LayerMask windows = engine::MaskOf({"Window"});
    engine::RaycastHit hit;
    const engine::Vector3 origin = Position() + engine::Vector3::Up() * kWindowRayHeight;
    if (!engine::physics::Raycast(origin, transform().forward(), hit, kWindowRayLength, windows)) return nullptr;
    engine::Transform& window = hit.collider->transform();
    if (window.childCount() == 0) return hit.collider;
    engine::Transform& way = *window.GetChild(0);
    const engine::NavLink* link = way.gameObject().GetComponent<engine::NavLink>();
    if (!link) return hit.collider;
    // Stops PlayerControl::Update at its first checks, so the same window is not tried again on
    // the next frame while the jump runs.
    IsStop = true;
    const engine::Vector3 base = way.position();
    // Only the link's height and depth are used, the depth along the way's forward. With the way
    // at z 4 facing +z and link depths -1 and 1, the sides lie at z 3 and 5; from z 3.2 the second
    // is farther and becomes the goal.
    const engine::Vector3 a = base + engine::Vector3::Up() * link->startPoint.y + way.forward() * link->startPoint.z;
    const engine::Vector3 b = base + engine::Vector3::Up() * link->endPoint.y + way.forward() * link->endPoint.z;
    const engine::Vector3 here = Position();
    const engine::Vector3 farSide = engine::Vector3::Distance(a, here) > engine::Vector3::Distance(b, here) ? a : b;
    agent->SetDestination(farSide);
    // The far side is taken at the character's current height, so the jump ends level with where
    // it began.
    PlayLinkForWallAnimation(kWindowJumpSeconds, engine::Vector3{farSide.x, here.y, farSide.z});
    return hit.collider;
}
