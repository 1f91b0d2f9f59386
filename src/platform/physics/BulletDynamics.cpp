/*
 * Runs the engine's rigid bodies through a Bullet world and copies the results back. Step updates
 * the mirrors of solid colliders without a body, rebuilds dirty bodies, prepares each body,
 * simulates once and writes back. Bullet places a body at its centre of mass and a transform sits
 * at the object's origin, so centerOfMass is added on the way in and subtracted on the way out.
 * The pose last written is remembered, and a transform that differs from it counts as moved from
 * outside. Mirrors hang on their proxies and records are keyed by Rigidbody address, so both must
 * be released before their owners go.
 */
#include "platform/physics/BulletDynamics.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// The shape's size in world units, to notice when a collider was resized or rescaled.
struct ShapeKey {
    ColliderShape shape = ColliderShape::Box;
    int axis = 1;
    // Half extents for a box, the radius in x for a sphere, and for a capsule the radius in x and
    // the segment length in y.
    Vector3 dims;
    // The comparison is exact, so even a tiny change of size counts as a resize.
    bool operator==(const ShapeKey&) const = default;
};

ShapeKey KeyOf(const ColliderProxy& p) {
    ShapeKey k;
    k.shape = p.shape;
    switch (p.shape) {
        case ColliderShape::Box: k.dims = p.halfExtents; break;
        case ColliderShape::Sphere: k.dims = {p.radius, 0, 0}; break;
        case ColliderShape::Capsule:
            k.axis = static_cast<const CapsuleCollider*>(p.collider)->direction;
            // The length between the segment's ends leaves out the round caps, which is the height
            // Bullet's capsule shapes expect.
            k.dims = {p.radius, (p.segmentB - p.segmentA).Magnitude(), 0};
            break;
    }
    return k;
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeKey& k) {
    switch (k.shape) {
        case ColliderShape::Box: return std::make_unique<btBoxShape>(ToBt(k.dims));
        case ColliderShape::Sphere: return std::make_unique<btSphereShape>(k.dims.x);
        case ColliderShape::Capsule:
            if (k.axis == 0) return std::make_unique<btCapsuleShapeX>(k.dims.x, k.dims.y);
            if (k.axis == 2) return std::make_unique<btCapsuleShapeZ>(k.dims.x, k.dims.y);
            return std::make_unique<btCapsuleShape>(k.dims.x, k.dims.y);
    }
    return nullptr;
}

float VolumeOf(const ShapeKey& k) {
    constexpr float kPi = 3.14159265f;
    switch (k.shape) {
        case ColliderShape::Box: return 8 * k.dims.x * k.dims.y * k.dims.z;
        case ColliderShape::Sphere: return 4.0f / 3 * kPi * k.dims.x * k.dims.x * k.dims.x;
        case ColliderShape::Capsule:
            // A cylinder plus two half spheres: radius 0.5 and length 1 give about 1.31.
            return kPi * k.dims.x * k.dims.x * (k.dims.y + 4.0f / 3 * k.dims.x);
    }
    return 0;
}

// Three consecutive bits from firstBit stand for x, y and z. A set bit gives factor 0, which stops
// motion on that axis, so the middle bit alone yields (1, 0, 1).
btVector3 FreeAxes(int constraints, int firstBit) {
    return {(constraints & (firstBit << 0)) ? 0.0f : 1.0f, (constraints & (firstBit << 1)) ? 0.0f : 1.0f,
            (constraints & (firstBit << 2)) ? 0.0f : 1.0f};
}

// The limit is on the squared distance, so a shift must exceed 1e-5 units to count.
bool Moved(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() > 1e-10f; }
bool Turned(Quaternion a, Quaternion b) {
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z) + std::fabs(a.w - b.w) > 1e-5f;
}

}  // namespace

// A solid collider without a body, as Bullet sees it.
struct Mirror {
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    ShapeKey key;
    // The pose last given to Bullet, against which SyncMirror detects movement.
    Vector3 center;
    Quaternion rotation;
};

// Bullet's side of one Rigidbody. The body holds plain pointers to its shapes, so the record owns
// the compound and the children for as long as the body uses them.
struct BodyRecord {
    std::unique_ptr<btRigidBody> body;
    btCompoundShape compound;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    Vector3 centerOfMass;  // in the object's rotated frame, world units
    Vector3 writtenPosition;
    Quaternion writtenRotation;
    bool kinematic = false;
    // Starts true so that the first Step gathers the colliders.
    bool dirty = true;
    float massSet = -1;  // the mass its inertia was last worked out for
};

// The world keeps pointers to the members above it, so they must be declared first: they are then
// built before it and destroyed after it.
struct BulletDynamics::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::unordered_map<const Rigidbody*, std::unique_ptr<BodyRecord>> bodies;

    void SyncMirror(ColliderProxy& p);
    BodyRecord& Record(Rigidbody& b);
    void Rebuild(Rigidbody& b, BodyRecord& r, std::vector<ColliderProxy>& proxies);
    void Prepare(Rigidbody& b, BodyRecord& r, Vector3 gravity);
    static void ApplyPushes(Rigidbody& b, btRigidBody& body);
    static void WriteBack(Rigidbody& b, BodyRecord& r);
};

// Mirrors of still colliders cost nothing per step: their bounds are updated only when they
// move (most of a level never does).
BulletDynamics::BulletDynamics() : impl_(std::make_unique<Impl>()) { impl_->world.setForceUpdateAllAabbs(false); }

BulletDynamics::~BulletDynamics() {
    // The records are destroyed before the world, which would otherwise be left with pointers to
    // dead bodies.
    for (auto& [rb, r] : impl_->bodies) impl_->world.removeRigidBody(r->body.get());
    // Mirrors are released by the physics world before it lets go of us.
}

// Safe to call for a proxy without a mirror, as Step does. The object leaves the world before it
// is deleted, because the world keeps a plain pointer to it.
void BulletDynamics::ReleaseMirror(ColliderProxy& proxy) {
    auto* m = static_cast<Mirror*>(proxy.mirror);
    if (!m) return;
    impl_->world.removeCollisionObject(&m->object);
    delete m;
    proxy.mirror = nullptr;
}

// A body without a record needs no mark, since a new record starts dirty.
void BulletDynamics::MarkBodyDirty(const Rigidbody& body) {
    if (auto it = impl_->bodies.find(&body); it != impl_->bodies.end()) it->second->dirty = true;
}

// Must run before the Rigidbody is destroyed: a later one at the same address would otherwise find
// the old record.
void BulletDynamics::RemoveBody(const Rigidbody& body) {
    auto it = impl_->bodies.find(&body);
    if (it == impl_->bodies.end()) return;
    impl_->world.removeRigidBody(it->second->body.get());
    impl_->bodies.erase(it);
}

void BulletDynamics::Impl::SyncMirror(ColliderProxy& p) {
    const ShapeKey key = KeyOf(p);
    auto* m = static_cast<Mirror*>(p.mirror);
    if (m && !(m->key == key)) {  // resized: Bullet wants a fresh object for a new shape
        world.removeCollisionObject(&m->object);
        delete m;
        m = nullptr;
    }
    if (!m) {
        m = new Mirror;
        m->key = key;
        m->shape = MakeShape(key);
        m->object.setCollisionShape(m->shape.get());
        m->object.setFriction(0.6f);
        m->object.setUserPointer(p.collider);
        m->center = p.center;
        m->rotation = p.rotation;
        p.mirror = m;
        m->object.setWorldTransform(btTransform(ToBt(p.rotation), ToBt(p.center)));
        // Mirrors are in the static group and meet everything except that group, so they are not
        // tested against each other.
        world.addCollisionObject(&m->object, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        return;
    }
    // A still mirror counts as asleep, so that bodies asleep on it cost nothing; one that
    // moves is awake and bodies meet it.
    const bool moved = Moved(m->center, p.center) || Turned(m->rotation, p.rotation);
    const int state = moved ? ACTIVE_TAG : ISLAND_SLEEPING;
    if (m->object.getActivationState() != state) m->object.forceActivationState(state);
    if (!moved) return;
    m->center = p.center;
    m->rotation = p.rotation;
    m->object.setWorldTransform(btTransform(ToBt(p.rotation), ToBt(p.center)));
    // The constructor turned off the refresh of all bounds, so a moved mirror updates its own.
    world.updateSingleAabb(&m->object);
}

// Creates the record on first use but does not add the body to the world; Prepare does that once
// shape, mass and flags are set. There is no motion state, so poses pass through the world
// transform directly.
BodyRecord& BulletDynamics::Impl::Record(Rigidbody& b) {
    auto& slot = bodies[&b];
    if (!slot) {
        slot = std::make_unique<BodyRecord>();
        btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, &slot->compound);
        info.m_friction = 0.6f;
        slot->body = std::make_unique<btRigidBody>(info);
        // Without this flag, addRigidBody would overwrite the gravity that Prepare has just set
        // for this body.
        slot->body->setFlags(slot->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        slot->body->setUserPointer(&b);
    }
    return *slot;
}

// Gathers the body's solid colliders into its compound, centred on their centre of volume.
void BulletDynamics::Impl::Rebuild(Rigidbody& b, BodyRecord& r, std::vector<ColliderProxy>& proxies) {
    // The world caches bounds and contacts for the old shape, so the body leaves it here and
    // Prepare adds it again.
    if (r.body->isInWorld()) world.removeRigidBody(r.body.get());
    while (r.compound.getNumChildShapes() > 0) r.compound.removeChildShapeByIndex(0);
    // The compound points at these shapes, so it is emptied before they are destroyed.
    r.children.clear();
    const Transform& t = b.transform();
    const Vector3 position = t.position();
    const Quaternion inverse = t.rotation().Inverse();
    struct Part { ShapeKey key; Vector3 local; float volume; };
    std::vector<Part> parts;
    Vector3 weighted;
    float volume = 0;
    for (ColliderProxy& p : proxies) {
        if (p.body != &b || p.collider->isTrigger) continue;
        Part part{KeyOf(p), inverse * (p.center - position), 0};
        // The minimum lets a flat collider still count and keeps the total above zero whenever
        // there is a part.
        part.volume = std::max(VolumeOf(part.key), 1e-9f);
        weighted += part.local * part.volume;
        volume += part.volume;
        parts.push_back(part);
    }
    // Volumes 1 at x = 0 and 3 at x = 4 give a centre at x = 3; the parts then sit at -3 and 1 in
    // the compound.
    r.centerOfMass = volume > 0 ? weighted / volume : Vector3::Zero();
    for (const Part& part : parts) {
        r.children.push_back(MakeShape(part.key));
        btTransform local(btQuaternion::getIdentity(), ToBt(part.local - r.centerOfMass));
        r.compound.addChildShape(local, r.children.back().get());
    }
    // One collider (the usual floor piece): its own shape, centred on it, is cheaper for
    // Bullet than a compound of one.
    r.body->setCollisionShape(parts.size() == 1 ? r.children.front().get() : static_cast<btCollisionShape*>(&r.compound));
    r.body->setWorldTransform(btTransform(ToBt(t.rotation()), ToBt(position + t.rotation() * r.centerOfMass)));
    // Recording the current pose keeps Prepare from taking this placement for a move by hand.
    r.writtenPosition = position;
    r.writtenRotation = t.rotation();
    r.kinematic = b.isKinematic;
    r.dirty = false;
    // Forces Prepare to work out the inertia again for the new shape, even when the mass is
    // unchanged.
    r.massSet = -1;
}

// Editor values, teleports and the kinematic switch, before the step.
void BulletDynamics::Impl::Prepare(Rigidbody& b, BodyRecord& r, Vector3 gravity) {
    btRigidBody& body = *r.body;
    // Bullet chooses the collision group when a body is added, so a switch between kinematic and
    // dynamic needs a removal and a new add below.
    if (r.kinematic != b.isKinematic && body.isInWorld()) world.removeRigidBody(&body);
    r.kinematic = b.isKinematic;
    if (r.kinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setActivationState(DISABLE_DEACTIVATION);
        // Bullet now has zero mass for this body, so a return to dynamic must set the mass again.
        r.massSet = -1;
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        if (r.massSet != b.mass) {
            // Used when there are no colliders to derive an inertia from, so the body can still
            // turn.
            btVector3 inertia(0.1f, 0.1f, 0.1f);
            if (r.compound.getNumChildShapes() > 0) r.body->getCollisionShape()->calculateLocalInertia(b.mass, inertia);
            // Bullet treats zero mass as static, hence the small minimum.
            body.setMassProps(std::max(b.mass, 1e-6f), inertia);
            body.updateInertiaTensor();
            r.massSet = b.mass;
        }
        // Bullet's setActivationState does not leave DISABLE_DEACTIVATION, so the state has to be
        // forced.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    }
    body.setDamping(b.drag, b.angularDrag);
    // Follows setMassProps because Bullet stores gravity as a force computed from the current
    // mass.
    body.setGravity(b.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
    body.setLinearFactor(FreeAxes(b.constraints, kFreezePositionX));
    body.setAngularFactor(FreeAxes(b.constraints, kFreezeRotationX));
    if (!body.isInWorld()) world.addRigidBody(&body);

    const Transform& t = b.transform();
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    if (r.kinematic || Moved(position, r.writtenPosition) || Turned(rotation, r.writtenRotation)) {
        const btTransform placed(ToBt(rotation), ToBt(position + rotation * r.centerOfMass));
        body.setWorldTransform(placed);
        body.setInterpolationWorldTransform(placed);
        if (!r.kinematic) body.activate(true);
    }
    // Runs after the placement above, because the moments are taken about the body's current
    // centre of mass.
    if (!r.kinematic) ApplyPushes(b, body);
    // Cleared for kinematic bodies too, so pushes do not pile up and act when the body turns
    // dynamic.
    b.pending_ = {};
}

void BulletDynamics::Impl::ApplyPushes(Rigidbody& b, btRigidBody& body) {
    const Rigidbody::Pending& p = b.pending_;
    const Vector3 com = FromBt(body.getCenterOfMassPosition());
    // Shifts the moments from the world origin to the centre of mass. A force of 10 along y at x =
    // 3 has moment 30; with the centre at x = 1, subtracting 10 leaves 20, the force times its arm
    // of 2.
    const Vector3 torque = p.torque + p.momentSum - Vector3::Cross(com, p.forceAtPointSum);
    const Vector3 angularImpulse = p.angularImpulse + p.impulseMomentSum - Vector3::Cross(com, p.impulseAtPointSum);
    // Velocities are set before the impulses below, which then add to them.
    if (p.setVelocity) body.setLinearVelocity(ToBt(p.velocity));
    if (p.setAngularVelocity) body.setAngularVelocity(ToBt(p.angularVelocity));
    const bool pushed = p.force.SqrMagnitude() > 0 || torque.SqrMagnitude() > 0 || p.impulse.SqrMagnitude() > 0 ||
                        angularImpulse.SqrMagnitude() > 0 || p.setVelocity || p.setAngularVelocity;
    // Returning early lets a sleeping body sleep on. A velocity set to zero still counts as a
    // push.
    if (!pushed) return;
    body.activate(true);
    body.applyCentralForce(ToBt(p.force));
    body.applyTorque(ToBt(torque));
    body.applyCentralImpulse(ToBt(p.impulse));
    body.applyTorqueImpulse(ToBt(angularImpulse));
}

void BulletDynamics::Impl::WriteBack(Rigidbody& b, BodyRecord& r) {
    const btRigidBody& body = *r.body;
    const btTransform& placed = body.getWorldTransform();
    b.velocity_ = FromBt(body.getLinearVelocity());
    b.angularVelocity_ = FromBt(body.getAngularVelocity());
    b.centerOfMass_ = FromBt(placed.getOrigin());
    b.sleeping_ = !body.isActive();
    // A kinematic body is driven by its transform, so its pose is not written back.
    if (r.kinematic) return;
    Transform& t = b.transform();
    const Quaternion rotation = FromBt(placed.getRotation());
    t.SetRotation(rotation);
    t.SetPosition(FromBt(placed.getOrigin()) - rotation * r.centerOfMass);
    // What the transform reads back (a parent's inverse may round), to spot hand moves.
    r.writtenPosition = t.position();
    r.writtenRotation = t.rotation();
}

void BulletDynamics::Step(float dt, Vector3 gravity, std::vector<ColliderProxy>& proxies,
                          const std::vector<Rigidbody*>& bodies) {
    for (ColliderProxy& p : proxies) {
        // A collider that has gained a body or become a trigger loses its mirror here; otherwise
        // it would still block as a static object.
        if (p.body || p.collider->isTrigger)
            ReleaseMirror(p);
        else
            impl_->SyncMirror(p);
    }
    for (Rigidbody* b : bodies) {
        BodyRecord& r = impl_->Record(*b);
        if (r.dirty) impl_->Rebuild(*b, r, proxies);
        impl_->Prepare(*b, r, gravity);
    }
    // With zero substeps Bullet advances once by exactly dt, without splitting or interpolating,
    // so the caller chooses the step size.
    impl_->world.stepSimulation(dt, 0);
    for (Rigidbody* b : bodies) Impl::WriteBack(*b, *impl_->bodies[b]);
}

}  // namespace engine
