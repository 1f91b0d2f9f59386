#include "platform/physics/Collider.h"

#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    // A world torn down without handlers deletes its objects directly.
    if (world_) world_->Unregister(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* p = PhysicsWorld::Of(world())) p->Register(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

}  // namespace engine
