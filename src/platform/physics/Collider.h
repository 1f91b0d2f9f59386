#pragma once
// Colliders: the shapes that ray casts hit, sphere overlaps find and trigger volumes watch.
// A collider follows its object's transform; its layer and tag are its object's. It takes
// part in physics while it is active and enabled (Component::SetEnabled): a disabled collider
// is neither hit by queries nor raises trigger events, and a trigger that is disabled and
// enabled again sees everything inside it enter anew.
//
// Sizes are in the object's local units; the object's scale applies (spheres and capsules
// take the largest scale of the axes their radius spans).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

enum class ColliderShape { Box, Sphere, Capsule };

class Collider : public Component {
public:
    // A trigger volume blocks nothing; it reports what enters it (Component::OnTriggerEnter).
    bool isTrigger = false;
    // Offset of the shape's centre from the object's origin, in local units.
    Vector3 center;

    ColliderShape shape() const { return shape_; }
    int layer() const { return gameObject().layer; }
    const std::string& tag() const { return gameObject().tag; }
    bool CompareTag(std::string_view t) const { return gameObject().CompareTag(t); }
    // The body this collider belongs to: a Rigidbody on its object or on a parent; else null.
    Rigidbody* attachedRigidbody() const;
    // True while the collider takes part in a physics world (active, enabled, world present).
    bool inPhysicsWorld() const { return proxy_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;
    ~Collider() override;

protected:
    explicit Collider(ColliderShape shape) : shape_(shape) {}

private:
    friend class PhysicsWorld;
    ColliderShape shape_;
    PhysicsWorld* world_ = nullptr;  // the physics world holding our proxy
    int proxy_ = -1;                 // our slot there; -1 when not registered
};

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    Vector3 size = Vector3::One();
};

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}
    float radius = 0.5f;
};

// A capsule along one local axis: `direction` 0 = x, 1 = y (upright), 2 = z. `height` is the
// full length, caps included; below 2 × radius the capsule is a sphere.
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
};

}  // namespace engine
