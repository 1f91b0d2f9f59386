/*
 * Builds navigation surfaces from small levels made of boxes and checks what can be asked of them:
 * paths, area masks, doors, nearest walkable points and build errors. BuildOrFail turns a level
 * into a surface, and each test that uses it stops if the result is null before running queries.
 * Path tests read both the returned status and the corners, because a Partial result still leaves
 * a path whose end shows how far it got. Rejected input goes to NavSurface::Build directly, since
 * there a null result and its message are what is wanted.
 */
#include <cmath>

#include "NavLevels.h"
#include "platform/navigation/NavSurface.h"

namespace navigation_test {
namespace {

using engine::NavPath;
using engine::NavPathStatus;
using engine::NavSurface;

// EXPECT_TRUE records Build's message but does not stop the caller, and a function that returns a
// value cannot use ASSERT. The pointer may therefore be null, so callers assert on it before they
// dereference it.
std::unique_ptr<NavSurface> BuildOrFail(const NavBuildInput& in) {
    std::string error;
    auto surface = NavSurface::Build(in, &error);
    EXPECT_TRUE(surface) << error;
    return surface;
}

// Where a path's segment crosses z = 0, if it does.
bool CrossingX(Vector3 a, Vector3 b, float& x) {
    // A point exactly on z = 0 counts as the positive side. A path through z = -1, 0, 1 is thus
    // counted as one crossing, on its first segment, and not as two.
    if ((a.z < 0) == (b.z < 0) || a.z == b.z) return false;
    // t is the fraction of the segment covered when z reaches 0: from z = -5 to z = 5 it is 5 / 10
    // = 0.5, so x is taken halfway.
    const float t = -a.z / (b.z - a.z);
    x = a.x + (b.x - a.x) * t;
    return true;
}

TEST(NavSurfaceTest, PathGoesAroundAWall) {
    auto surface = BuildOrFail(WallWithGap());
    ASSERT_TRUE(surface);
    NavPath path;
    ASSERT_EQ(surface->CalculatePath({0, 0, -5}, {0, 0, 5}, engine::kNavAllAreas, path), NavPathStatus::Complete);
    // Start and end alone make two corners, which would be a straight line; a detour needs at
    // least one more.
    ASSERT_GE(path.cornerCount, 3);
    // The bound is 2 * sqrt(61), about 15.6, while the straight line through the wall would be
    // only 10.
    EXPECT_GT(path.Length(), 2 * std::sqrt(6.0f * 6 + 5 * 5)) << "at least out to the wall's end and back";
    int crossings = 0;
    for (int i = 1; i < path.cornerCount; ++i) {
        float x = 0;
        if (!CrossingX(path.corners[static_cast<size_t>(i - 1)], path.corners[static_cast<size_t>(i)], x)) continue;
        ++crossings;
        EXPECT_GT(x, 6) << "crosses z = 0 through the gap, not through the wall";
    }
    EXPECT_EQ(crossings, 1);
    EXPECT_LT(Flat(path.corners[0], {0, 0, -5}), 0.01f);
    EXPECT_LT(Flat(path.corners[static_cast<size_t>(path.cornerCount - 1)], {0, 0, 5}), 0.01f);
}

TEST(NavSurfaceTest, OnlySurvivorsTakeTheWindow) {
    auto surface = BuildOrFail(RoomsWithWindow());
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->linkCount(), 1);
    NavPath path;
    EXPECT_EQ(surface->CalculatePath({3, 0, -5}, {3, 0, 5}, kSurvivorMask, path), NavPathStatus::Complete);
    EXPECT_GT(path.corners[static_cast<size_t>(path.cornerCount - 1)].z, 4.9f);
    // The same path object is filled again, so the last corner checked below belongs to this
    // query.
    EXPECT_EQ(surface->CalculatePath({3, 0, -5}, {3, 0, 5}, kKillerMask, path), NavPathStatus::Partial);
    EXPECT_LT(path.corners[static_cast<size_t>(path.cornerCount - 1)].z, 0) << "the killer's path ends on its side";
}

TEST(NavSurfaceTest, AClosedDoorBlocksAndAnOpenOneLetsThrough) {
    auto surface = BuildOrFail(RoomsWithDoor());
    ASSERT_TRUE(surface);
    NavPath path;
    EXPECT_FALSE(surface->IsDoorOpen(kDoorId));
    EXPECT_EQ(surface->CalculatePath({0, 0, -5}, {0, 0, 5}, engine::kNavAllAreas, path), NavPathStatus::Partial);
    EXPECT_LT(path.corners[static_cast<size_t>(path.cornerCount - 1)].z, -0.5f);

    ASSERT_TRUE(surface->SetDoorOpen(kDoorId, true));
    EXPECT_TRUE(surface->IsDoorOpen(kDoorId));
    EXPECT_EQ(surface->CalculatePath({0, 0, -5}, {0, 0, 5}, engine::kNavAllAreas, path), NavPathStatus::Complete);
    EXPECT_NEAR(path.Length(), 10, 0.1f) << "straight through the doorway";

    ASSERT_TRUE(surface->SetDoorOpen(kDoorId, false));
    // Repeating the first query on the same surface shows that closing undoes opening without a
    // rebuild.
    EXPECT_EQ(surface->CalculatePath({0, 0, -5}, {0, 0, 5}, engine::kNavAllAreas, path), NavPathStatus::Partial);
    EXPECT_FALSE(surface->SetDoorOpen(kDoorId + 1, true)) << "no such door";
}

TEST(NavSurfaceTest, SamplePositionFindsTheNearestWalkablePoint) {
    auto surface = BuildOrFail(WallWithGap());
    ASSERT_TRUE(surface);
    // The expected clearance is derived from the default radius, so the table follows when that
    // default changes.
    const float radius = engine::NavBuildSettings{}.agentRadius;
    const struct {
        const char* label;
        Vector3 source;
        float maxDistance;
        int mask;
        bool found;
        Vector3 expected;
    } cases[] = {
        {"above open floor: straight down", {2, 1, -4}, 2, engine::kNavAllAreas, true, {2, 0, -4}},
        {"inside the wall: out to the clearance", {0, 0, 0.1f}, 1.5f, engine::kNavAllAreas, true, {0, 0, 0.25f + radius}},
        {"inside the wall, searching too close", {0, 0, 0.1f}, 0.3f, engine::kNavAllAreas, false, {}},
        {"off the level", {40, 0, 40}, 3, engine::kNavAllAreas, false, {}},
        {"a mask with no walkable area", {2, 0, -4}, 2, 8, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        engine::NavHit hit;
        // The return value and hit.hit must agree. A mismatch here ends the whole test, so later
        // cases do not run.
        ASSERT_EQ(surface->SamplePosition(c.source, hit, c.maxDistance, c.mask), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.05f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.15f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.25f);
        // Distance is compared with the position actually returned, which allows a much tighter
        // tolerance than the position checks above.
        EXPECT_NEAR(hit.distance, Vector3::Distance(hit.position, c.source), 1e-4f);
    }
}

TEST(NavSurfaceTest, NothingOnOrInsideObstaclesIsWalkable) {
    // A thick block: its top and its inside must not become islands of walkable surface.
    NavBuildInput in = Floor();
    in.obstacles.push_back(BoxAt({0, 1.5f, 0}, {6, 3, 6}));
    // A thin wall turned 30 degrees, thinner than a cell.
    NavBox thin = BoxAt({6, 1, 6}, {6, 2, 0.1f});
    thin.rotation = engine::Quaternion::Euler(0, 30, 0);
    in.obstacles.push_back(thin);
    auto surface = BuildOrFail(in);
    ASSERT_TRUE(surface);
    engine::NavHit hit;
    // The query starts on top of the block. The floor beyond its edge is a little over sqrt(3 * 3
    // + 3 * 3), about 4.2, away, so a reach of 5 finds it.
    ASSERT_TRUE(surface->SamplePosition({0, 3, 0}, hit, 5));
    // The block spans -3 to 3 on both axes, so a point is outside it as soon as the larger of |x|
    // and |z| exceeds 3.
    EXPECT_GT(std::max(std::fabs(hit.position.x), std::fabs(hit.position.z)), 3) << "not on or in the block";
    EXPECT_LT(hit.position.y, 0.2f);
    // No way through the thin wall: across it the path goes round its end.
    const Vector3 across = thin.rotation * Vector3{0, 0, 1};
    NavPath path;
    ASSERT_EQ(surface->CalculatePath(thin.center - across * 1.5f, thin.center + across * 1.5f, engine::kNavAllAreas, path),
              NavPathStatus::Complete);
    // The two ends are only 3 apart, so a path that slipped through the wall would be far shorter
    // than 5.
    EXPECT_GT(path.Length(), 5);
}

TEST(NavSurfaceTest, BadInputIsReportedNotBuilt) {
    const struct {
        const char* label;
        NavBuildInput input;
        const char* words;
    } cases[] = {
        {"no floor", NavBuildInput{}, "no floor"},
        {"two doors share an id",
         [] {
             NavBuildInput in = RoomsWithDoor();
             in.doors.push_back(in.doors[0]);
             return in;
         }(),
         "two doors with id 4"},
        {"cell size zero",
         [] {
             NavBuildInput in = Floor();
             in.settings.cellSize = 0;
             return in;
         }(),
         "settings"},
        {"floor smaller than an agent",
         [] {
             NavBuildInput in;
             in.floors.push_back(BoxAt({0, -0.5f, 0}, {0.5f, 1, 0.5f}));
             return in;
         }(),
         "no walkable polygon"},
        {"a floor scaled to 1e30",
         [] {
             NavBuildInput in;
             // 1e30 is still a finite float, so a test for infinity or NaN alone would let it
             // through.
             in.floors.push_back(BoxAt({0, -0.5f, 0}, {1e30f, 1, 1e30f}));
             return in;
         }(),
         "out of range"},
        {"an obstacle far outside the level",
         [] {
             NavBuildInput in = Floor();
             // The floor itself is valid here, so the range check has to cover obstacles as well
             // as floors.
             in.obstacles.push_back(BoxAt({3e30f, 1, 0}, {1, 2, 1}));
             return in;
         }(),
         "out of range"},
        {"a floor wider than the grid",
         [] {
             NavBuildInput in;
             in.floors.push_back(BoxAt({0, -0.5f, 0}, {5000, 1, 20}));
             return in;
         }(),
         "more than 4096 on a side"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        EXPECT_FALSE(NavSurface::Build(c.input, &error));
        // Only a fragment of the message is matched, so the wording around it may change.
        EXPECT_NE(error.find(c.words), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace navigation_test
