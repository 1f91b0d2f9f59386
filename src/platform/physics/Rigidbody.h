#pragma once
// A body that takes forces: gravity, pushes and contacts move its object. Its shape is the
// non-trigger colliders on its own object (a body without one touches nothing and only
// takes forces), taken again whenever one of them joins or leaves. Forces added during a frame act in the next physics step; FixedUpdate
// handlers run just before the step, so a push from FixedUpdate acts in that same step.
// A kinematic body follows its transform and pushes others; it takes no forces.
//
// Moving the object's transform by hand teleports the body (its velocity is kept).
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode {
    Force,           // mass × distance / s², applied over the step
    Impulse,         // mass × distance / s, applied at once
    Acceleration,    // like Force, ignoring mass
    VelocityChange,  // like Impulse, ignoring mass
};

// Axes a body may not move along or turn about (a bit set).
enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
};

class Rigidbody final : public Component {
public:
    // Editor values; changes are taken up at the next physics step.
    float mass = 1;             // [Limit: > 0]
    float drag = 0;             // linear damping [Limit: 0..1 per second]
    float angularDrag = 0.05f;  // angular damping [Limit: 0..1 per second]
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = kFreezeNone;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // A force at a world point: it also turns the body about its centre of mass.
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    // Force and Impulse modes only (a torque that ignores the body's inertia has no use here).
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // Velocities as of the last physics step; setting one takes effect at the next step.
    Vector3 velocity() const { return velocity_; }
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const { return angularVelocity_; }  // radians per second
    void SetAngularVelocity(Vector3 w);
    bool IsSleeping() const { return sleeping_; }
    // Centre of mass in world space, as of the last physics step.
    Vector3 worldCenterOfMass() const { return centerOfMass_; }

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody() override;

private:
    friend class PhysicsWorld;
    friend class BulletDynamics;

    // Pushes waiting for the next step, in newtons and newton-seconds.
    struct Pending {
        Vector3 force, torque, impulse, angularImpulse;
        // A force at a point is kept as force + torque about the centre of mass, which is
        // only known to the step: the points are summed as moments (point × force).
        Vector3 momentSum, forceAtPointSum, impulseMomentSum, impulseAtPointSum;
        bool setVelocity = false, setAngularVelocity = false;
        Vector3 velocity, angularVelocity;
    };
    Pending pending_;
    Vector3 velocity_;
    Vector3 angularVelocity_;
    Vector3 centerOfMass_;
    bool sleeping_ = false;

    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;  // index among the world's bodies; -1 when not registered
};

}  // namespace engine
