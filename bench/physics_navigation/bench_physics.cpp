// Physics on the benchmark level: 50 wall boxes, the ground, 5 character capsules and 10
// pickups (triggers). The vision cone's frame is 60 rays; the same rays are cast through
// Bullet's rayTest on the same shapes to compare.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "common/CountingAllocator.h"
#include "BenchLevel.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::Vector3;

// The vision benchmarks share the ray count, radius and eye, so both engines get the same rays;
// change them here, not in one benchmark.
constexpr int kRays = 60;
constexpr float kViewRadius = 5;
const Vector3 kEye{-3, 0.5f, -4};  // a killer's eye, walls on several sides

// Seconds per item when each iteration handles `items` of them.
benchmark::Counter PerItem(int items) {
    // The rate flag gives items × iterations / seconds, and kInvert turns that into seconds per
    // item. For example, 60 rays in a 6 µs iteration are 10 million rays a second, reported as 100
    // ns each.
    return benchmark::Counter(items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Spreads the rays over 60 degrees with both ends included, hence the division by kRays - 1: ray 0
// is at -30, ray 59 at +30, about 1.02 degrees apart. Zero degrees is +z, and the result has unit
// length, so callers can scale it by the radius.
Vector3 RayDirection(int i) {
    const float degrees = -30 + 60.0f * i / (kRays - 1);
    const float radians = degrees * 0.01745329f;
    return {std::sin(radians), 0, std::cos(radians)};
}

// Adds 66 colliders: the floor, 50 obstacles, 5 capsules and 10 trigger spheres. BulletScene
// repeats these positions and sizes by hand, so a change here must be made there too or the
// comparison stops being fair.
struct PhysicsScene {
    engine::World world{9};
    engine::PhysicsWorld physics{world};
    bench::Level level = bench::MakeLevel(50);

    PhysicsScene() {
        Add("Ground", "Ground", level.floor);
        for (const bench::Block& w : level.walls) Add("Wall", "Wall", w);
        for (const bench::Block& w : level.windows) Add("Window", "Window", w);
        for (int i = 0; i < 5; ++i) {
            auto* g = world.CreateObject("Character");
            g->tag = "Player";
            g->transform().SetPosition({-3.0f + 1.5f * static_cast<float>(i), 1, -1.5f});
            auto* c = g->AddComponent<engine::CapsuleCollider>();
            c->radius = 0.3f;
            c->height = 1.8f;
        }
        for (int i = 0; i < 10; ++i) {
            auto* g = world.CreateObject("Coin");
            g->transform().SetPosition({-15.0f + 3.0f * static_cast<float>(i), 0.5f, 8});
            auto* c = g->AddComponent<engine::SphereCollider>();
            c->radius = 0.3f;
            c->isTrigger = true;
        }
        // Runs after everything is placed. The ray and overlap benchmarks query without stepping
        // the physics, so this is the one sync they get.
        physics.SyncTransforms();
    }
    void Add(const char* name, const char* layer, const bench::Block& b) {
        auto* g = world.CreateObject(name);
        g->layer = engine::LayerFromName(layer);
        g->transform().SetPosition(b.center);
        g->transform().SetRotation(engine::Quaternion::Euler(0, b.yaw, 0));
        g->AddComponent<engine::BoxCollider>()->size = b.size;
    }
};

void BM_VisionConeRays_Ours(benchmark::State& state) {
    PhysicsScene scene;
    // Limits the rays to the wall layer, as the Bullet version does, so the two hits/frame
    // counters can be compared.
    const engine::LayerMask mask = engine::MaskOf({"Wall"});
    const auto allocationsBefore = bench::heapAllocations.load();
    int hits = 0;
    for (auto _ : state) {
        // Reset each iteration, so the counter shows the hits of one frame and not a running
        // total.
        hits = 0;
        for (int i = 0; i < kRays; ++i) {
            engine::RaycastHit hit;
            hits += scene.physics.Raycast(kEye, RayDirection(i), hit, kViewRadius, mask);
        }
    }
    state.counters["per_ray"] = PerItem(kRays);
    state.counters["colliders"] = scene.physics.colliderCount();
    state.counters["hits/frame"] = hits;
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::heapAllocations.load() - allocationsBefore),
                                                        benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_VisionConeRays_Ours)->Unit(benchmark::kMicrosecond);

// The same shapes in a Bullet collision world (dynamic AABB tree), layers as filter groups.
struct BulletScene {
    // The declaration order matters: the dispatcher takes the configuration's address, and the
    // world takes all three. The world keeps raw pointers to the objects, and the objects to their
    // shapes, so the two vectors own them.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    BulletScene() {
        const bench::Level level = bench::MakeLevel(50);
        AddBox(level.floor, engine::LayerFromName("Ground"));
        for (const bench::Block& w : level.walls) AddBox(w, engine::LayerFromName("Wall"));
        for (const bench::Block& w : level.windows) AddBox(w, engine::LayerFromName("Window"));
        // Bullet's capsule height is the distance between the centres of its round ends: 1.2 plus
        // two radii of 0.3 gives the 1.8 total height used in PhysicsScene.
        for (int i = 0; i < 5; ++i)
            Add(std::make_unique<btCapsuleShape>(0.3f, 1.2f), {-3.0f + 1.5f * static_cast<float>(i), 1, -1.5f}, 0, 0);
        for (int i = 0; i < 10; ++i)
            Add(std::make_unique<btSphereShape>(0.3f), {-15.0f + 3.0f * static_cast<float>(i), 0.5f, 8}, 0, 0);
        world.updateAabbs();
    }
    // The objects are declared after the world and so are destroyed before it. Taking them out
    // first keeps the world's own destructor from reaching freed objects.
    ~BulletScene() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
    void AddBox(const bench::Block& b, int layer) {
        // btBoxShape takes half extents, so the 40 × 1 × 40 floor becomes 20 × 0.5 × 20.
        Add(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f), b.center, b.yaw, layer);
    }
    // The object gets the raw shape pointer before ownership moves into the vector. Moving a
    // unique_ptr, or growing the vector, leaves the shape at its address, so the pointer stays
    // valid.
    void Add(std::unique_ptr<btCollisionShape> shape, Vector3 at, float yaw, int layer) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape.get());
        btTransform t;
        t.setIdentity();
        t.setOrigin({at.x, at.y, at.z});
        t.setRotation(btQuaternion(btVector3(0, 1, 0), yaw * 0.01745329f));
        o->setWorldTransform(t);
        // Each object's group is the single bit of its layer, and its mask of -1 accepts every
        // group, which leaves the filtering to the ray's mask.
        world.addCollisionObject(o.get(), static_cast<int>(1u << layer), -1);
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(o));
    }
};

void BM_VisionConeRays_Bullet(benchmark::State& state) {
    BulletScene scene;
    const btVector3 from(kEye.x, kEye.y, kEye.z);
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (int i = 0; i < kRays; ++i) {
            // rayTest takes two end points, not a direction and a length, so the unit direction is
            // scaled to the view radius.
            const Vector3 d = RayDirection(i) * kViewRadius;
            const btVector3 to = from + btVector3(d.x, d.y, d.z);
            // Made anew for each ray, because the callback keeps its closest hit fraction; a
            // reused one would ignore hits farther than an earlier ray's.
            btCollisionWorld::ClosestRayResultCallback callback(from, to);
            // Bullet checks the filter both ways. A group with all bits set passes every object's
            // mask, so the mask below decides alone.
            callback.m_collisionFilterGroup = -1;
            callback.m_collisionFilterMask = static_cast<int>(engine::MaskOf({"Wall"}));
            scene.world.rayTest(from, to, callback);
            hits += callback.hasHit();
        }
    }
    state.counters["per_ray"] = PerItem(kRays);
    state.counters["hits/frame"] = hits;
}
BENCHMARK(BM_VisionConeRays_Bullet)->Unit(benchmark::kMicrosecond);

// The vision cone's search: characters within the view radius, into its 20 slots.
void BM_OverlapSphere20(benchmark::State& state) {
    PhysicsScene scene;
    std::array<engine::Collider*, 20> found{};
    int count = 0;
    for (auto _ : state) {
        // No layer is filtered out, so walls and the floor can take slots as well as characters.
        count = scene.physics.OverlapSphere(kEye, kViewRadius, found, engine::kAllLayers);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = count;
}
BENCHMARK(BM_OverlapSphere20)->Unit(benchmark::kMicrosecond);

// Nothing moves between iterations, so this is the cost of a sync over colliders that stand still.
void BM_SyncTransforms(benchmark::State& state) {
    PhysicsScene scene;
    for (auto _ : state) scene.physics.SyncTransforms();
    state.counters["per_collider"] = PerItem(scene.physics.colliderCount());
    state.counters["colliders"] = scene.physics.colliderCount();
}
BENCHMARK(BM_SyncTransforms)->Unit(benchmark::kMicrosecond);

// One physics step: sync, triggers (characters walking over coins), and loose floor pieces
// moved by Bullet (first argument), some of them pushed down by a character every step
// (second argument; the others fall asleep).
void BM_PhysicsStep(benchmark::State& state) {
    PhysicsScene scene;
    std::vector<engine::Rigidbody*> pieces;
    for (int i = 0; i < state.range(0); ++i) {
        auto* g = scene.world.CreateObject("Plank");
        g->tag = "Rigi";
        g->layer = engine::LayerFromName("Ground");
        // Planks 1 wide at a spacing of 1.2 leave gaps of 0.2. At y 0.1 and 0.2 thick, their
        // undersides start level with the floor's top at y 0.
        g->transform().SetPosition({-10.0f + 1.2f * static_cast<float>(i), 0.1f, 12});
        g->AddComponent<engine::BoxCollider>()->size = {1, 0.2f, 1};
        pieces.push_back(g->AddComponent<engine::Rigidbody>());
    }
    // 150 steps of 0.02 are three simulated seconds.
    for (int i = 0; i < 150; ++i) scene.physics.FixedStep(scene.world, 0.02f);  // settled, asleep
    std::vector<engine::Transform*> walkers;
    // The characters are looked up by tag once, before the loop, so the search isn't timed.
    for (const auto& o : scene.world.objects())
        if (o->CompareTag("Player")) walkers.push_back(&o->transform());
    float x = -15;
    for (auto _ : state) {
        // Moves in steps of 0.05 from -15 to just past 15, then starts over, about 600 steps a
        // pass. All the walkers share this point on the coins' row at z 8, so they keep entering
        // and leaving triggers.
        x = x > 15 ? -15 : x + 0.05f;
        for (engine::Transform* w : walkers) w->SetPosition({x, 1, 8});
        // The second argument must not exceed the first, or the index runs past the pieces. The
        // force acts on the plank's top face, 0.3 off centre, so it tips the plank as well as
        // pressing it.
        for (std::size_t i = 0; i < static_cast<std::size_t>(state.range(1)); ++i)
            pieces[i]->AddForceAtPosition({0, -5, 0}, pieces[i]->transform().position() + Vector3{0.3f, 0.1f, 0});
        scene.physics.FixedStep(scene.world, 0.02f);
    }
    state.counters["bodies"] = static_cast<double>(pieces.size());
    state.counters["pushed"] = static_cast<double>(state.range(1));
    // Counted after the last step, so it shows the state in which the run ended.
    int asleep = 0;
    for (engine::Rigidbody* p : pieces) asleep += p->IsSleeping();
    state.counters["asleep"] = asleep;
    state.counters["colliders"] = scene.physics.colliderCount();
}
// The run without bodies is the baseline for sync and triggers; the runs with 12 planks then push
// none, two or all of them.
BENCHMARK(BM_PhysicsStep)->Args({0, 0})->Args({12, 0})->Args({12, 2})->Args({12, 12})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
