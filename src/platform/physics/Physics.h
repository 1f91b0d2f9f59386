#pragma once
// The physics world of a World: ray casts, sphere overlaps, trigger events and bodies.
//
// Make one after the World and destroy it first:
//     engine::World world;
//     engine::PhysicsWorld physics(world);   // registers itself as a world system
// Colliders join it while active and enabled, whenever they were made.
//
// Each physics step (World::Step, fixed 0.02 s, after the FixedUpdate handlers):
//   1. colliders take their transforms' current places;
//   2. bodies move (forces, gravity, contacts) and their objects follow;
//   3. every trigger that another collider (with or without a body) has just entered calls
//      OnTriggerEnter on the active components of both objects, once per entry (nothing
//      while it stays inside). Colliders on the same object never meet.
// Colliders also take their transforms' places, sizes and layers at the end of every frame.
// Queries see them as of the last of these syncs, unless autoSyncTransforms is on or
// SyncTransforms() is called (cost: about 18 ns per collider). Enabling, disabling and the
// trigger flag take effect at once.
//
// Queries never allocate. Measured with 66 colliders (bench/physics_navigation): a ray cast
// about 0.2 µs (the vision cone's 60 rays: 12 µs; Bullet's rayTest on the same shapes: 87 µs),
// a sphere overlap about 0.3 µs; a step without bodies 2.5 µs.
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

namespace engine {

class Rigidbody;
class BroadPhase;
class BulletDynamics;
struct ColliderProxy;
class TriggerTracker;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;   // where the ray met the surface
    Vector3 normal;  // surface normal there, pointing back along the ray
    float distance = 0;
};

// Whether queries see trigger volumes (by default they do).
enum class QueryTriggers { Collide, Ignore };

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

class PhysicsWorld final : public IWorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics world of `world`, or null when it has none.
    static PhysicsWorld* Of(const World& world);

    // The first collider on `mask` that a ray from `origin` along `direction` meets within
    // `maxDistance`. Colliders that contain the origin are not hit. `direction` need not be
    // normalised; a zero direction hits nothing.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                 LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    // Colliders on `mask` that touch or lie inside the sphere, written into `results` in the
    // world's order; at most results.size() are written. Returns the number written.
    int OverlapSphere(Vector3 center, float radius, std::span<Collider*> results,
                      LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);

    // Brings every collider to its transform's current place now.
    void SyncTransforms();
    // When on, every query syncs first (the cost above, per query).
    bool autoSyncTransforms() const { return autoSync_; }
    void SetAutoSyncTransforms(bool on) { autoSync_ = on; }

    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 g) { gravity_ = g; }

    // From this many colliders on, queries and triggers look only at the colliders a grid
    // puts near them (a broad phase); below it they walk them all, which is cheaper.
    static constexpr std::size_t kGridFrom = 64;
    int colliderCount() const;
    // Rebuilds the whole grid after every sync, as it did before refits: kept so that a
    // benchmark can measure both in one run, and a test can compare their answers.
    void SetRebuildGridOnEveryMove(bool on) { rebuildOnEverySync_ = on; }
    int bodyCount() const;

    // IWorldSystem
    void FixedStep(World& world, float fixedDelta) override;
    void EndOfFrame(World& world) override;

private:
    friend class Collider;
    friend class Rigidbody;
    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);
    void AdoptExisting();
    void StepBodies(float dt);
    void RaiseTriggerEvents();
    void MaybeSync();
    // Syncs one proxy that is not up to date, and tells the grid if it moved.
    void Resync(std::size_t index);
    // The grid over the colliders' places, rebuilt after they joined or left and refitted
    // after they moved; null below kGridFrom colliders (measured on a level of 37: the
    // searches save less than the grid costs).
    BroadPhase* Grid();
    template <typename Visit>
    void ForEachNear(Vector3 lo, Vector3 hi, Visit&& visit);

    World& world_;
    std::vector<ColliderProxy> proxies_;
    std::vector<Rigidbody*> bodies_;
    std::unique_ptr<TriggerTracker> triggers_;
    std::unique_ptr<BroadPhase> grid_;
    bool gridStale_ = true;   // colliders joined or left: rebuild
    bool gridMoved_ = false;  // colliders moved: refit
    std::unique_ptr<BulletDynamics> dynamics_;  // made when the first body joins
    Vector3 gravity_{0, -9.81f, 0};
    bool autoSync_ = false;
    bool rebuildOnEverySync_ = false;
    std::uint32_t nextSerial_ = 1;
};

void RegisterPhysicsComponents();

// The same queries on the current world's physics world (false / 0 when it has none).
namespace physics {
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
             LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
int OverlapSphere(Vector3 center, float radius, std::span<Collider*> results,
                  LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
}  // namespace physics

}  // namespace engine
