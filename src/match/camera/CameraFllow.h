#pragma once
// The match camera: follows the player's character from a fixed high angle (yaw 270, looking
// along world -x), travels to other subjects for the staged moments (the reveal, the opening
// doors, an escape) and follows the two view settings (a close view riding behind the player,
// a steeper top-down view).
#include "foundation/singleton/Singleton.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"
#include "platform/reactive/Subscription.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
class World;
}  // namespace engine

class CameraFllow : public Singleton<CameraFllow> {
public:
    static constexpr float kPlayerSpeed = 5;  // follow rate on the player
    static constexpr float kShowSpeed = 3;    // follow rate on a staged subject

    engine::Handle<engine::GameObject> target;  // followed object
    bool UseRotation = false;  // also turn to look at the target; the offset is then in its frame
    engine::Vector3 offset{4, 7, 0};  // editor value: the follow offset
    float speed = kPlayerSpeed;       // follow rate
    static inline engine::Vector3 baseOffset;  // the editor offset, kept when created
    bool UseThirdPerson = false;  // close view: the camera rides on the player
    bool UseTopDown = false;
    engine::Subscription viewObserver;
    engine::Subscription topDownObserver;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The camera a level is seen through: the follow rig's (it draws after the start scene's
    // camera and clears it), else the world's main camera. Overlays meant to show over the
    // level stack on it, and world-to-screen placement of labels uses it.
    static engine::Camera* LevelCamera(engine::World& world);

    // A target is set and the camera is within 1 unit of its goal.
    bool IsAtTarget() const;
    // Follow the player: the editor offset for a survivor or a level without a killer, else (5, 8, 0).
    void SetPlayer();
    void SetOtherShow(engine::Transform& subject, engine::Vector3 subjectOffset);
    // As SetOtherShow, turning to the subject with the offset in its own frame.
    void LookAtTarget(engine::Transform& subject, engine::Vector3 subjectOffset);

private:
    engine::Vector3 Goal() const;
    void OnViewChanged(bool on);
    void OnTopDownChanged(bool on);

};
