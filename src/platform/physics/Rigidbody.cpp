/*
 * Ties a body's life to its physics world and gathers pushes until the next step. Enabling
 * registers the body; disabling or destroying it unregisters it. Forces and impulses add up in
 * pending_, while a set velocity replaces the one before.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/Physics.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (world_) world_->Unregister(*this);
}

void Rigidbody::OnEnable() {
    // With no physics world yet, the body stays unregistered; AdoptExisting takes it in when one
    // is made.
    if (PhysicsWorld* p = PhysicsWorld::Of(world())) p->Register(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: pending_.force += force; break;
        // Uses the mass at the time of the call: mass 2 and acceleration 3 add a force of 6, and a
        // later mass change does not rescale it.
        case ForceMode::Acceleration: pending_.force += force * mass; break;
        case ForceMode::Impulse: pending_.impulse += force; break;
        case ForceMode::VelocityChange: pending_.impulse += force * mass; break;
    }
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    AddForce(force, mode);
    const bool overTheStep = mode == ForceMode::Force || mode == ForceMode::Acceleration;
    const Vector3 f = (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) ? force * mass : force;
    if (overTheStep) {
        // Torque about a centre c is the moment sum minus c × the force sum. A force of 10 along y
        // at x = 3 has moment 30 about z; with c at x = 1, 10 comes off, leaving 20.
        pending_.momentSum += Vector3::Cross(worldPoint, f);
        pending_.forceAtPointSum += f;
    } else {
        pending_.impulseMomentSum += Vector3::Cross(worldPoint, f);
        pending_.impulseAtPointSum += f;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        pending_.torque += torque;
    else
        pending_.angularImpulse += torque;
}

void Rigidbody::SetVelocity(Vector3 v) {
    pending_.setVelocity = true;
    pending_.velocity = v;
    // Stored here as well so that velocity() returns the new value before the step runs.
    velocity_ = v;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    pending_.setAngularVelocity = true;
    pending_.angularVelocity = w;
    angularVelocity_ = w;
}

}  // namespace engine
