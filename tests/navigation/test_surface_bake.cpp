// Baked walkable surfaces: a bake reads back as the very surface that was built, and a bake
// that is stale or damaged is refused, so that the level builds its surface as if there were none.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "NavLevels.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavSurface.h"
#include "platform/navigation/NavSurfaceBake.h"

namespace navigation_test {
namespace {

using engine::BakeStatus;
using engine::NavPath;
using engine::NavSurface;
using Bytes = std::vector<std::uint8_t>;

// Uses EXPECT because an ASSERT cannot be used in a function that returns a value. A failed build
// therefore comes back as null with its error reported, and the caller must assert the result
// before dereferencing it.
std::unique_ptr<NavSurface> BuildOrFail(const NavBuildInput& in) {
    std::string error;
    auto surface = NavSurface::Build(in, &error);
    EXPECT_TRUE(surface) << error;
    return surface;
}

// Corners are compared with exact float equality, with no tolerance: two surfaces holding the same
// mesh must give the same numbers. The count is asserted first so that the loop never compares
// corners that only one path has. That ASSERT leaves this helper only, and the calling test runs
// on.
void ExpectSamePath(const NavSurface& a, const NavSurface& b, Vector3 from, Vector3 to, int mask) {
    NavPath pa, pb;
    EXPECT_EQ(a.CalculatePath(from, to, mask, pa), b.CalculatePath(from, to, mask, pb));
    ASSERT_EQ(pa.cornerCount, pb.cornerCount);
    for (int i = 0; i < pa.cornerCount; ++i) {
        const auto k = static_cast<size_t>(i);
        EXPECT_EQ(pa.corners[k].x, pb.corners[k].x);
        EXPECT_EQ(pa.corners[k].y, pb.corners[k].y);
        EXPECT_EQ(pa.corners[k].z, pb.corners[k].z);
    }
}

// The level is held as a function, not as a finished input, so each test builds its own copy when
// it runs. The name becomes the suffix of the test's name.
struct LevelCase {
    const char* name;
    std::function<NavBuildInput()> input;
};

class BakeRoundTrip : public ::testing::TestWithParam<LevelCase> {};

TEST_P(BakeRoundTrip, ReadsBackAsTheSurfaceThatWasBuilt) {
    const NavBuildInput in = GetParam().input();
    auto built = BuildOrFail(in);
    ASSERT_TRUE(built);
    // The input goes in beside the surface, and again when reading, because a bake is only good
    // for the level it was made from. The refusal cases below show that a changed input makes the
    // same bytes stale.
    const Bytes bake = engine::BakeSurface(*built, in);
    engine::BakeRead read = engine::ReadSurfaceBake(bake, in);
    ASSERT_EQ(read.status, BakeStatus::Read) << read.why;
    const NavSurface& baked = *read.surface;
    EXPECT_EQ(baked.polygonCount(), built->polygonCount());
    EXPECT_EQ(baked.linkCount(), built->linkCount());
    EXPECT_EQ(baked.doorCount(), built->doorCount());
    // Baking the surface that was read must give the first bytes again. This catches differences
    // that the three counts and the two sample paths would miss.
    EXPECT_EQ(engine::BakeSurface(baked, in), bake) << "the same mesh, byte for byte";
    // The straight line from z = -5 to z = 5 at x = 3 meets the wall in each level. With the
    // window, the two masks differ: 15 has the bit of area 3 (value 8) and 7 lacks it, so both the
    // linked and the unlinked answer are compared.
    for (int mask : {kSurvivorMask, kKillerMask}) ExpectSamePath(*built, baked, {3, 0, -5}, {3, 0, 5}, mask);
}

// Doorways come back closed, and open as the built ones do.
TEST(BakeRoundTripDoors, TheDoorwayStartsClosedAndOpens) {
    const NavBuildInput in = RoomsWithDoor();
    auto built = BuildOrFail(in);
    ASSERT_TRUE(built);
    engine::BakeRead read = engine::ReadSurfaceBake(engine::BakeSurface(*built, in), in);
    ASSERT_EQ(read.status, BakeStatus::Read) << read.why;
    NavSurface& baked = *read.surface;
    EXPECT_FALSE(baked.IsDoorOpen(kDoorId));
    NavPath path;
    // With the door closed the two rooms are not joined, so the path can only be Partial.
    EXPECT_EQ(baked.CalculatePath({0, 0, -5}, {0, 0, 5}, kSurvivorMask, path), engine::NavPathStatus::Partial);
    ASSERT_TRUE(baked.SetDoorOpen(kDoorId, true));
    // The built surface has its own door state. Without opening it too, the comparison would set
    // an open doorway against a closed one.
    ASSERT_TRUE(built->SetDoorOpen(kDoorId, true));
    ExpectSamePath(*built, baked, {0, 0, -5}, {0, 0, 5}, kSurvivorMask);
    EXPECT_EQ(baked.CalculatePath({0, 0, -5}, {0, 0, 5}, kSurvivorMask, path), engine::NavPathStatus::Complete);
}

INSTANTIATE_TEST_SUITE_P(Levels, BakeRoundTrip,
                         ::testing::Values(LevelCase{"WallWithGap", WallWithGap}, LevelCase{"RoomsWithWindow", RoomsWithWindow},
                                           LevelCase{"RoomsWithDoor", RoomsWithDoor}),
                         [](const auto& param) { return std::string(param.param.name); });

// A case may alter the bytes, the input or both; the status tells which kind of refusal must
// follow.
struct RefusalCase {
    const char* name;
    std::function<void(Bytes&, NavBuildInput&)> spoil;
    BakeStatus expected;
};

class BakeRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(BakeRefusal, IsNotReadAndSaysWhy) {
    NavBuildInput in = RoomsWithDoor();
    auto built = BuildOrFail(in);
    ASSERT_TRUE(built);
    Bytes bake = engine::BakeSurface(*built, in);
    // Spoiling comes after baking, so the bake still describes the untouched level. Changing the
    // input before the bake would make the two agree, and nothing would be refused.
    GetParam().spoil(bake, in);
    const engine::BakeRead read = engine::ReadSurfaceBake(bake, in);
    EXPECT_EQ(read.status, GetParam().expected) << read.why;
    EXPECT_FALSE(read.surface);
    EXPECT_FALSE(read.why.empty());
}

// Two kinds of refusal are kept apart. Bytes that are missing, altered or not a bake give Damaged;
// a whole bake of another format or another input gives Stale. The smallest spoils matter most:
// one byte cut from the end, one bit flipped in the middle, and a wall whose centre moves from x =
// -5.5 to -5.499, which is a change a float can hold.
INSTANTIATE_TEST_SUITE_P(
    Spoilt, BakeRefusal,
    ::testing::Values(
        RefusalCase{"Empty", [](Bytes& b, NavBuildInput&) { b.clear(); }, BakeStatus::Damaged},
        RefusalCase{"CutShort", [](Bytes& b, NavBuildInput&) { b.resize(b.size() - 1); }, BakeStatus::Damaged},
        RefusalCase{"HeaderOnly", [](Bytes& b, NavBuildInput&) { b.resize(28); }, BakeStatus::Damaged},
        RefusalCase{"AByteOfTheMeshFlipped", [](Bytes& b, NavBuildInput&) { b[b.size() / 2] ^= 0x10; }, BakeStatus::Damaged},
        RefusalCase{"NotABake", [](Bytes& b, NavBuildInput&) { std::memcpy(b.data(), "{\"json\"", 7); }, BakeStatus::Damaged},
        RefusalCase{"AnotherFormat", [](Bytes& b, NavBuildInput&) { b[8] += 1; }, BakeStatus::Stale},
        RefusalCase{"AWallMovedByAMillimetre", [](Bytes&, NavBuildInput& in) { in.obstacles[0].center.x += 0.001f; },
                    BakeStatus::Stale},
        RefusalCase{"AnotherAgentRadius", [](Bytes&, NavBuildInput& in) { in.settings.agentRadius = 0.3f; },
                    BakeStatus::Stale},
        RefusalCase{"AnotherDoorId", [](Bytes&, NavBuildInput& in) { in.doors[0].id += 1; }, BakeStatus::Stale},
        RefusalCase{"ALinkMore", [](Bytes&, NavBuildInput& in) { in.links.push_back({{0, 0, -1}, {0, 0, 1}}); },
                    BakeStatus::Stale}),
    [](const auto& param) { return std::string(param.param.name); });

// The navigation system with a folder of bakes: what it reads, writes and logs.
class BakeFolderTest : public NavFixture {
protected:
    // The process id in the folder name keeps test programs running side by side apart, and the
    // removal clears what an earlier process with the same id may have left. Writing starts
    // switched off, so a test bakes only when it asks to.
    BakeFolderTest() {
        folder_ = std::filesystem::temp_directory_path() / ("nc-bakes-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        engine::SetSurfaceBakes({folder_, false});
        engine::log::SetSink([this](std::string_view line) { log_.emplace_back(line); });
    }
    ~BakeFolderTest() override {
        // The sink holds this object's pointer and appends to log_. It must go before the members
        // do, because the base fixture's world and navigation system are destroyed after them.
        engine::log::SetSink(nullptr);
        engine::SetSurfaceBakes(saved_);
        std::filesystem::remove_all(folder_);
    }
    // Leaves a bake on disk as a test's starting point. Writing is on for this one build only, and
    // the log is cleared so that the test sees just the lines of its own builds.
    void Bake(const NavBuildInput& in) {
        engine::SetSurfaceBakes({folder_, true});
        Build(in, "scenes/test");
        engine::SetSurfaceBakes({folder_, false});
        log_.clear();
    }
    // Hides the fixture's one-argument Build, so tests here must name their surface; an empty name
    // means no bake.
    void Build(const NavBuildInput& in, std::string_view bakeName) {
        std::string error;
        ASSERT_TRUE(navigation.BuildSurface(in, &error, bakeName)) << error;
    }
    std::string Log() const {
        std::string all;
        for (const std::string& line : log_) all += line + "\n";
        return all;
    }
    std::filesystem::path File() const { return folder_ / "scenes" / "test.navbake"; }

    // Initialised before the constructor's body runs, so it holds the setting from before this
    // test changed it. The destructor puts it back for the tests that follow.
    engine::SurfaceBakeFolder saved_ = engine::SurfaceBakes();
    std::filesystem::path folder_;
    std::vector<std::string> log_;
};

TEST_F(BakeFolderTest, WritingBakesWhatItBuilds) {
    engine::SetSurfaceBakes({folder_, true});
    Build(WallWithGap(), "scenes/test");
    // The folder was empty, so this surface was built and then written, not read.
    EXPECT_FALSE(navigation.surfaceFromBake());
    EXPECT_TRUE(std::filesystem::is_regular_file(File()));
    EXPECT_NE(Log().find("baked the walkable surface of scenes/test"), std::string::npos) << Log();
}

TEST_F(BakeFolderTest, AGoodBakeIsReadSilently) {
    Bake(WallWithGap());
    Build(WallWithGap(), "scenes/test");
    EXPECT_TRUE(navigation.surfaceFromBake());
    EXPECT_EQ(Log(), "");
    engine::NavHit hit;
    EXPECT_TRUE(navigation.surface()->SamplePosition({8, 0, 0}, hit, 1)) << "the gap is walkable";
}

TEST_F(BakeFolderTest, WithoutABakeOrAName_TheSurfaceIsBuiltSilently) {
    Build(WallWithGap(), "scenes/test");
    EXPECT_FALSE(navigation.surfaceFromBake());
    Bake(WallWithGap());
    // A matching bake now lies on disk, so only the empty name can keep it from being used.
    Build(WallWithGap(), "");
    EXPECT_FALSE(navigation.surfaceFromBake()) << "an unnamed surface has no bake";
    EXPECT_EQ(Log(), "");
}

TEST_F(BakeFolderTest, AStaleBakeIsLoggedAndTheSurfaceBuilt) {
    Bake(WallWithGap());
    NavBuildInput moved = WallWithGap();
    moved.obstacles[0].center.z += 3;
    Build(moved, "scenes/test");
    EXPECT_FALSE(navigation.surfaceFromBake());
    EXPECT_NE(Log().find("navigation: the baked surface " + File().string() + " is stale"), std::string::npos) << Log();
    engine::NavHit hit;
    // The moved wall covers z 2.75 to 3.25. A search of 0.2 around z = 3 stays inside it, so a hit
    // would mean the old surface was read.
    EXPECT_FALSE(navigation.surface()->SamplePosition({0, 0, 3}, hit, 0.2f)) << "the wall stands where it is now";
}

TEST_F(BakeFolderTest, ADamagedBakeIsLoggedAndTheSurfaceBuilt) {
    Bake(WallWithGap());
    std::filesystem::resize_file(File(), std::filesystem::file_size(File()) / 2);
    Build(WallWithGap(), "scenes/test");
    EXPECT_FALSE(navigation.surfaceFromBake());
    EXPECT_NE(Log().find("is damaged"), std::string::npos) << Log();
    EXPECT_GT(navigation.surface()->polygonCount(), 0);
}

TEST_F(BakeFolderTest, AnAgentOnTheBakedSurfaceWalksAroundTheWall) {
    Bake(WallWithGap());
    engine::NavAgent* agent = Agent("walker", {0, 0, -5});
    Build(WallWithGap(), "scenes/test");
    ASSERT_TRUE(navigation.surfaceFromBake());
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    // The wall blocks x = 0 as far as x = 6, so the way round is at least 2 × √(6² + 5²), about
    // 15.6 units. The 900 frames give the agent 15 simulated seconds for it.
    EXPECT_TRUE(RunUntil([&] { return Flat(agent->transform().position(), {0, 0, 5}) < 0.5f; }, 900));
}

}  // namespace
}  // namespace navigation_test
