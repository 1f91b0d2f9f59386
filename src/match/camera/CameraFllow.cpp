/*
 * Moves the match camera towards a goal beside its target each frame and switches between the
 * plain, top-down and close views. SetPlayer, SetOtherShow and LookAtTarget only choose target,
 * offset and follow rate; Update does the travelling. The two setting callbacks change the view
 * flags that Update reads, along with the camera's parent and rotation.
 */
#include "match/camera/CameraFllow.h"

#include <algorithm>

#include "foundation/settings/DebugSettings.h"
#include "match/characters/PlayerControl.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/math/Mathf.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace {

constexpr engine::Vector3 kKillerOffset{5, 8, 0};
constexpr engine::Vector3 kTopDownOffset{3, 8, 0};
constexpr engine::Vector3 kPlainOffset{4, 7, 0};
constexpr engine::Vector3 kCloseViewPosition{0, 2.5f, -2.5f};
constexpr float kCloseViewPitch = 30;
constexpr float kPlainPitch = 50;
constexpr float kTopDownPitch = 65;
constexpr float kYaw = 270;  // looking along world -x
constexpr float kArrivedDistance = 1;
constexpr float kLookRate = 8;


}  // namespace

// Must run before the subscriptions and SetPlayer, which overwrite offset; SetPlayer later
// restores the editor value from this copy.
void CameraFllow::Awake() { baseOffset = offset; }

void CameraFllow::Start() { SetPlayer(); }

// Each subscription calls at once with the current setting, then on every change.
void CameraFllow::OnEnable() {
    viewObserver = DebugSettings::View.Subscribe([this](bool on) { OnViewChanged(on); });
    topDownObserver = DebugSettings::TopDown.Subscribe([this](bool on) { OnTopDownChanged(on); });
}

void CameraFllow::OnDisable() {
    // Assigning an empty subscription drops the old one, so a disabled camera no longer reacts to
    // the setting.
    viewObserver = {};
    topDownObserver = {};
}

void CameraFllow::OnViewChanged(bool on) {
    UseThirdPerson = on;
    if (on) {
        if (!PlayerControl::Instance) return;
        transform().SetParent(&PlayerControl::Instance->transform(), false);
        transform().SetLocalPosition(kCloseViewPosition);
        transform().SetLocalRotation(engine::Quaternion::Euler(kCloseViewPitch, 0, 0));
    } else {
        transform().DetachFromParent();
        transform().SetRotation(engine::Quaternion::Euler(kPlainPitch, kYaw, 0));
    }
}

void CameraFllow::OnTopDownChanged(bool on) {
    UseTopDown = on;
    transform().DetachFromParent();
    offset = on ? kTopDownOffset : kPlainOffset;
    transform().SetRotation(engine::Quaternion::Euler(on ? kTopDownPitch : kPlainPitch, kYaw, 0));
}

void CameraFllow::Update() {
    // In the close view the camera is a child of the player and moves with it; following here as
    // well would pull it off its local position.
    if (UseThirdPerson) return;
    engine::GameObject* followed = target.Get();
    if (!followed) return;
    const float dt = world().time().deltaTime;
    // Set again each frame because SetPlayer or SetOtherShow may have replaced the offset while
    // this view is on.
    if (UseTopDown) offset = kTopDownOffset;
    const engine::Vector3 goal = UseTopDown ? followed->transform().position() + offset : Goal();
    // Covers the share speed * dt of the remaining gap: 10 percent at speed 5 and a 0.02 second
    // step. The clamp keeps a long frame from overshooting the goal.
    transform().SetPosition(engine::Vector3::Lerp(transform().position(), goal, engine::Mathf::Clamp01(speed * dt)));
    if (UseRotation && !UseTopDown) {
        const engine::Vector3 look = followed->transform().position() + engine::Vector3::Up() - transform().position();
        // A camera sitting on the point it looks at has no direction to turn to, so it keeps its
        // rotation.
        if (look.SqrMagnitude() > 1e-8f) {
            const engine::Quaternion to = engine::Quaternion::LookRotation(look);
            transform().SetRotation(engine::Quaternion::Slerp(transform().rotation(), to, engine::Mathf::Clamp01(dt * kLookRate)));
        }
    }
}

engine::Vector3 CameraFllow::Goal() const {
    // Reads the target unchecked; Update calls it only after making sure there is one.
    const engine::Transform& t = target->transform();
    return UseRotation ? t.position() + t.rotation() * offset : t.position() + offset;
}

bool CameraFllow::IsAtTarget() const {
    engine::GameObject* followed = target.Get();
    if (!followed) return false;
    return engine::Vector3::Distance(transform().position(), followed->transform().position() + offset) <
           kArrivedDistance;
}

void CameraFllow::SetPlayer() {
    PlayerControl* player = PlayerControl::Instance;
    // Without a player the target is empty, and Update then leaves the camera where it is.
    target = player ? &player->gameObject() : nullptr;
    speed = kPlayerSpeed;
    const ZombieShowTimer* reveal = world().FindObjectOfType<ZombieShowTimer>();
    const bool noKiller = reveal && reveal->IsNotZomble;
    offset = (!player || player->IsHuman() || noKiller) ? baseOffset : kKillerOffset;
}

void CameraFllow::SetOtherShow(engine::Transform& subject, engine::Vector3 subjectOffset) {
    target = &subject.gameObject();
    offset = subjectOffset;
    speed = kShowSpeed;
}

void CameraFllow::LookAtTarget(engine::Transform& subject, engine::Vector3 subjectOffset) {
    SetOtherShow(subject, subjectOffset);
    UseRotation = true;
}

engine::Camera* CameraFllow::LevelCamera(engine::World& world) {
    CameraFllow* rig = world.FindObjectOfType<CameraFllow>();
    engine::Camera* camera = rig ? rig->gameObject().GetComponentInChildren<engine::Camera>() : nullptr;
    return camera ? camera : engine::Camera::main(world);
}
