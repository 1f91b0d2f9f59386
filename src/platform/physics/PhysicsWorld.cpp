/*
 * Keeps a flat array of collider proxies and an array of bodies for one World, and answers ray and
 * sphere queries from them. Colliders and bodies store their own index into these arrays, so
 * joining and leaving must keep both sides in step. A fixed step first pulls transforms into the
 * proxies, then moves the bodies, then delivers new trigger contacts. Queries and trigger tests
 * share a grid over proxy indexes, which is brought up to date only when asked for. The registry
 * links a World to its physics world for the free functions at the end.
 */
#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/physics/BroadPhase.h"
#include "platform/physics/BulletDynamics.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriggerTracker.h"

namespace engine {
namespace {

// One physics world per World; a handful of worlds at most (tests make several).
std::vector<std::pair<const World*, PhysicsWorld*>>& Registry() {
    static std::vector<std::pair<const World*, PhysicsWorld*>> registry;
    return registry;
}

// The layer as of the last sync; the trigger flag as it is now.
bool Passes(const ColliderProxy& p, LayerMask mask, QueryTriggers triggers) {
    if (!(p.layerBit & mask)) return false;
    return triggers == QueryTriggers::Collide || !p.collider->isTrigger;
}

// Strict comparisons make boxes that share only a face count as meeting: a box ending at x = 2 is
// not apart from one starting at x = 2.
bool BoxesApart(const ColliderProxy& p, Vector3 lo, Vector3 hi) {
    return p.boundsMax.x < lo.x || p.boundsMin.x > hi.x || p.boundsMax.y < lo.y || p.boundsMin.y > hi.y ||
           p.boundsMax.z < lo.z || p.boundsMin.z > hi.z;
}

// A zero component, negative zero included, becomes positive infinity, so a ray parallel to an
// axis needs no division by zero.
float Inverse(float v) { return v != 0 ? 1.0f / v : kInfinity; }

// The components of an object that hear about a trigger contact: the active ones.
void Deliver(GameObject& receiver, Collider& other) {
    const auto& components = receiver.components();
    // Indexed, with the size read again on each turn: a handler may add components, and growth of
    // the vector would invalidate iterators.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->isActiveAndEnabled() && !c->IsDestroying()) c->OnTriggerEnter(other);
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), triggers_(std::make_unique<TriggerTracker>()), grid_(std::make_unique<BroadPhase>()) {
    assert(!Of(world) && "one physics world per World");
    proxies_.reserve(256);
    bodies_.reserve(64);
    Registry().emplace_back(&world, this);
    world.AddSystem(this);
    AdoptExisting();
}

PhysicsWorld::~PhysicsWorld() {
    world_.RemoveSystem(this);
    std::erase_if(Registry(), [this](const auto& entry) { return entry.second == this; });
    // Colliders and bodies can outlive this world. With their back pointers cleared and index at
    // -1, they count as unregistered and another world can take them.
    for (ColliderProxy& p : proxies_) {
        if (dynamics_) dynamics_->ReleaseMirror(p);
        p.collider->world_ = nullptr;
        p.collider->proxy_ = -1;
    }
    for (Rigidbody* b : bodies_) {
        b->world_ = nullptr;
        b->slot_ = -1;
    }
}

PhysicsWorld* PhysicsWorld::Of(const World& world) {
    for (auto& [w, p] : Registry())
        if (w == &world) return p;
    return nullptr;
}

int PhysicsWorld::colliderCount() const { return static_cast<int>(proxies_.size()); }
int PhysicsWorld::bodyCount() const { return static_cast<int>(bodies_.size()); }

// Colliders and bodies that went live before this world was made.
void PhysicsWorld::AdoptExisting() {
    // Bodies go first, so that each collider registered below finds its body already in this world
    // and is attached to it straight away.
    for (const auto& object : world_.objects()) {
        for (const auto& c : object->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* b = dynamic_cast<Rigidbody*>(c.get()); b && b->slot_ < 0) Register(*b);
        }
    }
    for (const auto& object : world_.objects()) {
        for (const auto& c : object->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->proxy_ < 0) Register(*col);
        }
    }
}

// ---- membership ----

void PhysicsWorld::Register(Collider& c) {
    if (c.proxy_ >= 0) return;
    ColliderProxy p;
    AttachProxy(p, c);
    p.serial = nextSerial_++;
    // A body not registered here yet is left out; its own Register finds this proxy later and
    // attaches it.
    if (auto* b = c.gameObject().GetComponent<Rigidbody>(); b && b->world_ == this) p.body = b;
    ResyncProxy(p);  // a new proxy matches nothing: it takes its shape
    c.world_ = this;
    c.proxy_ = static_cast<int>(proxies_.size());
    proxies_.push_back(p);
    gridStale_ = true;
    if (dynamics_ && p.body) dynamics_->MarkBodyDirty(*p.body);
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.world_ != this || c.proxy_ < 0) return;
    const auto index = static_cast<std::size_t>(c.proxy_);
    ColliderProxy& p = proxies_[index];
    if (dynamics_) {
        // Must come before the slot is overwritten below, while the proxy still describes the
        // leaving collider.
        dynamics_->ReleaseMirror(p);
        if (p.body) dynamics_->MarkBodyDirty(*p.body);
    }
    triggers_->Forget(&c);
    // The last proxy fills the gap: with five proxies, removing index 1 moves index 4 there and
    // sets its collider's index to 1. Array order therefore can differ from joining order, which
    // the serial still records.
    if (index + 1 != proxies_.size()) {
        p = proxies_.back();
        p.collider->proxy_ = static_cast<int>(index);
    }
    proxies_.pop_back();
    // The grid refers to proxies by index, and indexes have just changed, so it needs a full
    // rebuild, not a refit.
    gridStale_ = true;
    c.world_ = nullptr;
    c.proxy_ = -1;
}

void PhysicsWorld::Register(Rigidbody& b) {
    if (b.slot_ >= 0) return;
    // Created with the first body, so a world with colliders alone goes without a dynamics
    // simulation. StepBodies relies on this when it uses the pointer unchecked.
    if (!dynamics_) dynamics_ = std::make_unique<BulletDynamics>();
    b.world_ = this;
    b.slot_ = static_cast<int>(bodies_.size());
    b.centerOfMass_ = b.transform().position();
    bodies_.push_back(&b);
    // Picks up colliders on the same object that registered before their body did.
    for (ColliderProxy& p : proxies_) {
        if (&p.collider->gameObject() != &b.gameObject()) continue;
        dynamics_->ReleaseMirror(p);  // it moves with the body from now on
        p.body = &b;
    }
    dynamics_->MarkBodyDirty(b);
}

void PhysicsWorld::Unregister(Rigidbody& b) {
    if (b.world_ != this || b.slot_ < 0) return;
    if (dynamics_) dynamics_->RemoveBody(b);
    for (ColliderProxy& p : proxies_)
        if (p.body == &b) p.body = nullptr;
    const auto index = static_cast<std::size_t>(b.slot_);
    // For the last body this assigns the slot to itself; the -1 must therefore be written after
    // the slot update, or the leaving body would keep a valid index.
    bodies_[index] = bodies_.back();
    bodies_[index]->slot_ = static_cast<int>(index);
    bodies_.pop_back();
    b.world_ = nullptr;
    b.slot_ = -1;
}

// ---- the step ----

void PhysicsWorld::FixedStep(World&, float fixedDelta) {
    // Transforms moved by hand since the last sync must reach the proxies before bodies and
    // triggers use them.
    SyncTransforms();
    if (!bodies_.empty()) StepBodies(fixedDelta);
    RaiseTriggerEvents();
}

void PhysicsWorld::EndOfFrame(World&) { SyncTransforms(); }

void PhysicsWorld::SyncTransforms() {
    const std::size_t n = proxies_.size();  // a sync never adds nor removes one
    for (std::size_t i = 0; i < n; ++i)
        if (!ProxyUpToDate(proxies_[i])) Resync(i);
    if (rebuildOnEverySync_) gridStale_ = true;
}

void PhysicsWorld::Resync(std::size_t index) {
    if (!ResyncProxy(proxies_[index])) return;
    if (gridStale_) return;  // the next rebuild takes the new place anyway
    // Only notes the move; Grid() does one refit for however many proxies moved since the last
    // search.
    grid_->Moved(static_cast<int>(index));
    gridMoved_ = true;
}

BroadPhase* PhysicsWorld::Grid() {
    // With few proxies callers scan them all. The stale and moved flags stay set meanwhile, so the
    // grid is brought up to date once the count reaches the threshold.
    if (proxies_.size() < kGridFrom) return nullptr;
    if (gridStale_) {
        grid_->Rebuild(proxies_);
        gridStale_ = gridMoved_ = false;
    } else if (gridMoved_) {
        grid_->Refit(proxies_);
        gridMoved_ = false;
    }
    return grid_.get();
}

// The proxies whose bounds may meet the box, in the world's order, until `visit` says stop.
template <typename Visit>
void PhysicsWorld::ForEachNear(Vector3 lo, Vector3 hi, Visit&& visit) {
    if (BroadPhase* grid = Grid()) {
        for (int index : grid->Search(lo, hi))
            if (!visit(std::as_const(proxies_[static_cast<std::size_t>(index)]))) return;
        return;
    }
    for (const ColliderProxy& p : proxies_)
        if (!visit(p)) return;
}

void PhysicsWorld::MaybeSync() {
    if (autoSync_) SyncTransforms();
}

void PhysicsWorld::StepBodies(float dt) {
    dynamics_->Step(dt, gravity_, proxies_, bodies_);
    // The step has moved objects, so proxies with a body are synced again before triggers are
    // tested against them.
    for (std::size_t i = 0; i < proxies_.size(); ++i)
        if (proxies_[i].body && !ProxyUpToDate(proxies_[i])) Resync(i);
    if (rebuildOnEverySync_) gridStale_ = true;
}

// Handlers may disable, enable or destroy colliders: each contact is checked just before it
// is delivered, and both sides of a contact that starts are told.
void PhysicsWorld::RaiseTriggerEvents() {
    triggers_->Update(proxies_, Grid());
    const auto entered = triggers_->entered();
    for (std::size_t i = 0; i < entered.size(); ++i) {
        Collider* a = entered[i].first;
        Collider* b = entered[i].second;
        // An earlier handler in this loop may have unregistered either collider, which clears its
        // world. Forget leaves the entered list alone, so the span stays valid meanwhile.
        if (a->world_ != this || b->world_ != this) continue;
        // When both are triggers, the one that joined earlier takes the trigger role, which
        // decides only who is told first.
        Collider& trigger = a->isTrigger ? *a : *b;
        Collider& other = a->isTrigger ? *b : *a;
        Deliver(trigger.gameObject(), other);
        Deliver(other.gameObject(), trigger);
    }
}

// ---- queries ----

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                           QueryTriggers triggers) {
    const float length = direction.Magnitude();
    // A direction this short cannot be normalised reliably. The negated comparison also turns away
    // a NaN distance.
    if (length < 1e-9f || !(maxDistance >= 0)) return false;
    MaybeSync();
    // Distances are measured along the unit vector: direction (0, 0, 2) with a maximum of 5
    // reaches 5 units, not 10.
    const Vector3 unit = direction / length;
    const Vector3 inverse{Inverse(unit.x), Inverse(unit.y), Inverse(unit.z)};
    float best = maxDistance;
    const ColliderProxy* found = nullptr;
    RayEntry entry, bestEntry;
    auto consider = [&](const ColliderProxy& p) {
        if (!RayBoundsOverlap(p, origin, inverse, best)) return;
        if (!RayEnters(p, origin, unit, best, entry)) return;
        // An equal distance keeps the collider found first. Each accepted hit also shortens the
        // ray, so later candidates beyond it drop out early.
        if (found && entry.distance >= bestEntry.distance) return;
        found = &p;
        bestEntry = entry;
        best = entry.distance;
    };
    // An infinite ray has no usable box: a zero direction component times infinity is NaN. It
    // scans every proxy instead.
    if (maxDistance < kInfinity) {
        // A finite ray looks only at what the box around it meets, in the world's order, so
        // that of two colliders met at the same distance the earlier one is hit, as ever.
        const Vector3 end = origin + unit * maxDistance;
        // Sorted per axis because the ray may point backwards: from x = 1 along -x for 4 units,
        // the box runs from -3 to 1.
        const Vector3 lo{std::min(origin.x, end.x), std::min(origin.y, end.y), std::min(origin.z, end.z)};
        const Vector3 hi{std::max(origin.x, end.x), std::max(origin.y, end.y), std::max(origin.z, end.z)};
        ForEachNear(lo, hi, [&](const ColliderProxy& p) {
            if (Passes(p, mask, triggers) && !BoxesApart(p, lo, hi)) consider(p);
            return true;
        });
    } else {
        for (const ColliderProxy& p : proxies_)
            if (Passes(p, mask, triggers)) consider(p);
    }
    // On a miss the caller's hit is left untouched.
    if (!found) return false;
    hit.collider = found->collider;
    hit.distance = bestEntry.distance;
    hit.normal = bestEntry.normal;
    hit.point = origin + unit * bestEntry.distance;
    return true;
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::span<Collider*> results, LayerMask mask,
                                QueryTriggers triggers) {
    // An empty buffer must be refused here, since the visitor stores a result before it checks for
    // room. A radius of zero is accepted, NaN is not.
    if (results.empty() || !(radius >= 0)) return 0;
    MaybeSync();
    const Vector3 r{radius, radius, radius};
    const Vector3 lo = center - r, hi = center + r;
    std::size_t count = 0;
    ForEachNear(lo, hi, [&](const ColliderProxy& p) {
        if (!Passes(p, mask, triggers) || BoxesApart(p, lo, hi)) return true;
        // The box is only a coarse filter: for radius 1, a point offset by (0.9, 0.9, 0.9) lies
        // inside it but about 1.56 from the centre.
        if (!SphereTouches(p, center, radius)) return true;
        results[count++] = p.collider;
        // Stops once the buffer is full, so two slots with five touching colliders give the first
        // two visited, not the nearest two.
        return count < results.size();
    });
    return static_cast<int>(count);
}

namespace physics {

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
             QueryTriggers triggers) {
    // Having no current World, or one without a physics world, counts as a miss.
    if (!World::HasCurrent()) return false;
    PhysicsWorld* p = PhysicsWorld::Of(World::Current());
    return p && p->Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

int OverlapSphere(Vector3 center, float radius, std::span<Collider*> results, LayerMask mask,
                  QueryTriggers triggers) {
    if (!World::HasCurrent()) return 0;
    PhysicsWorld* p = PhysicsWorld::Of(World::Current());
    return p ? p->OverlapSphere(center, radius, results, mask, triggers) : 0;
}

}  // namespace physics
}  // namespace engine
