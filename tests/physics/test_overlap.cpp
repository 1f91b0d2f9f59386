/*
 * Checks sphere overlap queries from three sides: how many results the caller's buffer may
 * receive, which shapes count as touching, and whether disabled colliders are left out. The scenes
 * come from the shared fixture. Results are compared as sets or counts, so the order of the
 * colliders found plays no part here.
 */
#include <array>
#include <set>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Collider;

TEST_F(PhysicsFixture, OverlapNeverWritesPastTheCallersBuffer) {
    // The centres run from x = 0 to 2.9, so all 30 spheres lie within the query radius of 5 and
    // ten more match than the 20 slots can hold.
    for (int i = 0; i < 30; ++i) Sphere("Survivor" + std::to_string(i), {0.1f * i, 0, 0}, 0.3f);
    // A 20-slot window into a larger array: the slots after it must stay untouched.
    auto* const sentinel = reinterpret_cast<Collider*>(0x1);
    std::array<Collider*, 24> storage;
    storage.fill(sentinel);
    const int count = physics.OverlapSphere({0, 0, 0}, 5, std::span<Collider*>(storage.data(), 20));
    EXPECT_EQ(count, 20);
    // Twenty different pointers, none of them the marker, mean that each slot was filled and no
    // collider was listed twice.
    std::set<Collider*> distinct(storage.begin(), storage.begin() + 20);
    EXPECT_EQ(distinct.size(), 20u);
    EXPECT_EQ(distinct.count(sentinel), 0u);
    for (std::size_t i = 20; i < storage.size(); ++i) EXPECT_EQ(storage[i], sentinel);

    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 5, std::span<Collider*>()), 0) << "an empty buffer gets nothing";
}

// The distances are 2 for the crate, 2.5 for the pill and the zone, and 3 for the ball. These are
// exact in floating point, so a radius equal to one of them tests real contact, not rounding.
TEST_F(PhysicsFixture, OverlapFindsWhatTouchesTheSphereOnTheMask) {
    Box("Crate", {3, 0, 0}, {2, 2, 2}, "Wall");             // near face at x = 2
    Sphere("Ball", {0, 0, 4}, 1);                            // nearest point at z = 3
    Capsule("Pill", {-3, 0, 0}, 0.5f, 4, "Ground");          // axis at x = -3, surface at -2.5
    auto* trigger = Sphere("Zone", {0, 3, 0}, 0.5f);         // nearest point at y = 2.5
    trigger->isTrigger = true;
    const struct {
        const char* label;
        float radius;
        engine::LayerMask mask;
        engine::QueryTriggers triggers;
        std::set<std::string> expected;
    } cases[] = {
        {"nothing within 1.9", 1.9f, engine::kAllLayers, engine::QueryTriggers::Collide, {}},
        {"exactly touching the crate's face counts", 2.0f, engine::kAllLayers, engine::QueryTriggers::Collide, {"Crate"}},
        {"capsule side at 2.5, trigger at 2.5", 2.5f, engine::kAllLayers, engine::QueryTriggers::Collide, {"Crate", "Pill", "Zone"}},
        {"triggers left out", 2.5f, engine::kAllLayers, engine::QueryTriggers::Ignore, {"Crate", "Pill"}},
        {"everything by 3", 3.0f, engine::kAllLayers, engine::QueryTriggers::Collide, {"Crate", "Pill", "Zone", "Ball"}},
        {"only the wall layer", 3.0f, engine::MaskOf({"Wall"}), engine::QueryTriggers::Collide, {"Crate"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::array<Collider*, 20> found{};
        const int n = physics.OverlapSphere({0, 0, 0}, c.radius, found, c.mask, c.triggers);
        std::set<std::string> names;
        // Only the first `n` slots hold results; the rest are still null.
        for (int i = 0; i < n; ++i) names.insert(found[static_cast<std::size_t>(i)]->gameObject().name);
        EXPECT_EQ(names, c.expected);
    }
}

TEST_F(PhysicsFixture, OverlapSkipsDisabledColliders) {
    auto* near = Sphere("Near", {1, 0, 0}, 0.5f);
    near->SetEnabled(false);
    std::array<Collider*, 20> found{};
    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 3, found), 0);
    // Enabling takes effect at once: no sync comes before the next query.
    near->SetEnabled(true);
    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 3, found), 1);
}

}  // namespace
}  // namespace physics_test
