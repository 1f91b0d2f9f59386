#pragma once
// Private to the physics module: the bodies' motion, done by Bullet. Bullet keeps its own
// copy of every solid collider (the "mirror") so that bodies rest on and bump into them;
// queries and triggers never go through Bullet (our own tests are about 7 times faster for
// scenes of a few dozen shapes, see bench/physics_navigation).
//
// Known limit: a body asleep on a collider that then moves away (a lowered door) stays
// asleep in the air until something pushes it.
#include <memory>
#include <vector>

#include "platform/math/Vector3.h"

namespace engine {

struct ColliderProxy;
class Rigidbody;

class BulletDynamics {
public:
    BulletDynamics();
    ~BulletDynamics();
    BulletDynamics(const BulletDynamics&) = delete;
    BulletDynamics& operator=(const BulletDynamics&) = delete;

    // Brings Bullet's copy in line with the colliders and bodies, advances it by `dt` and
    // moves the bodies' objects. Proxies of moved bodies are re-synced by the caller.
    void Step(float dt, Vector3 gravity, std::vector<ColliderProxy>& proxies,
              const std::vector<Rigidbody*>& bodies);
    // The collider leaves (or joins a body): its mirror goes.
    void ReleaseMirror(ColliderProxy& proxy);
    // The body's colliders changed: its shape is rebuilt at the next step.
    void MarkBodyDirty(const Rigidbody& body);
    void RemoveBody(const Rigidbody& body);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
