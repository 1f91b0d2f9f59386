#pragma once
// Poses a model built from primitives from its Animator's current state: each state of the
// controller names a motion ("motion" in the controller file), played here from the state's
// time. Motions:
//   "lie"   the body turns 90° onto its back over lieSeconds (caught), and stays there;
//   "swing" the swing part (an arm or the weapon's pivot) swings forward and back once per pass;
//   "spin"  the body turns spinTurns times about its up axis per pass (dancing);
//   "hop"   the body rises hopHeight and lands once per pass (a window jump, a victory hop);
//   "bob"   the body bobs twice per pass, scaled by the controller's walkSpeedParameter (0 to 1);
//   "none"  the rest pose.
// The rest pose (the body's local position and rotation, the swing part's local rotation) is
// taken when a part is first posed; the motion is applied on top of it in LateUpdate, after the
// Animator has stepped. The pose owns the parts' local transforms: it writes them whenever the
// motion moves them, so do not move them from elsewhere (keep root motion on another object).
// Give the body its pivot at the feet so that lying down stays on the ground. Poses jump between states (transitions
// have no cross-fade).
#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"

namespace engine {

class Animator;

class ProceduralPose : public Component {
public:
    // ---- editor values ----
    Handle<GameObject> body;   // lifted and turned; this object when empty
    Handle<GameObject> swing;  // swung on "swing"; nothing swings when empty
    float lieSeconds = 0.3f;
    float swingDegrees = 100;
    float hopHeight = 0.5f;
    float bobHeight = 0.06f;
    float spinTurns = 1;

    void Start() override;
    void LateUpdate() override { Apply(); }

    // The Animator driven from; by default the first one on this object or its parents.
    void SetAnimator(Animator* animator);
    // Poses the parts for the animator's current state now.
    void Apply();
    animation::PoseMotion motion() const { return motion_; }

private:
    struct Rest {
        HandleId part;
        Vector3 position;
        Quaternion rotation;
    };
    struct Offsets {
        float lieDegrees = 0;
        float spinDegrees = 0;
        float lift = 0;
        float swingDegrees = 0;
    };

    Offsets Evaluate(const Animator& animator) const;
    // Takes the part's rest pose when it is a part not posed before; true then.
    static bool Capture(Rest& rest, GameObject& part);
    float WalkAmount(const Animator& animator) const;

    Handle<Animator> animator_;
    animation::PoseMotion motion_ = animation::PoseMotion::None;
    Rest bodyRest_;
    Rest swingRest_;
    Offsets shown_;  // the offsets last written to the parts
};

}  // namespace engine
