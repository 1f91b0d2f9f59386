// The object pool: reuse of returned copies, timed returns, and copies that went with
// their scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/ObjectPool.h"
#include "platform/core/World.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneBuilder.h"

using namespace engine;

// Runs the pool against small template files written for the test. The fixture points the
// process-wide resource root at a temporary directory and clears the data cache before and after,
// so that no template read under one root answers for the other. Take hands out an idle copy if
// there is one and builds a copy otherwise; Return deactivates a copy and makes it idle; Prewarm
// builds idle copies ahead of use.
class Pool : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("nc_pool_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "Templates");
        std::ofstream(dir_ / "Templates" / "Coin.json") << R"({"name":"Coin"})";
        old_ = resources::Root();
        resources::SetRoot(dir_);
        data::ClearCache();
    }
    void TearDown() override {
        resources::SetRoot(old_);
        data::ClearCache();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_, old_;
};

TEST_F(Pool, ReturnedCopyIsReusedAtNewPlace) {
    World world;
    GameObject* a = world.pool().Take("Templates/Coin", {1, 0, 0}, Quaternion::Identity());
    ASSERT_NE(a, nullptr);
    world.pool().Return(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(world.pool().IdleCount("Templates/Coin"), 1u);
    GameObject* b = world.pool().Take("Templates/Coin", {0, 0, 7}, Quaternion::Identity());
    EXPECT_EQ(a, b);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(b->transform().position(), Vector3(0, 0, 7));
    world.pool().Return(b);
    world.pool().Return(b);  // twice is once
    EXPECT_EQ(world.pool().IdleCount("Templates/Coin"), 1u);
}

TEST_F(Pool, TimedReturnAndDestroyedCopies) {
    World world;
    GameObject* a = world.pool().Take("Templates/Coin", {}, Quaternion::Identity());
    world.pool().Return(a, 0.5f);
    // 20 frames are 0.33 s, short of the 0.5 s delay; after 20 more, at 0.67 s, the copy has gone
    // back.
    for (int i = 0; i < 20; ++i) world.Step(1 / 60.f);
    EXPECT_TRUE(a->activeSelf());
    for (int i = 0; i < 20; ++i) world.Step(1 / 60.f);
    EXPECT_FALSE(a->activeSelf());
    // The copy is idle when it is destroyed, so the pool has to forget it and build a new one for
    // the next Take.
    world.Destroy(a);
    world.Step(1 / 60.f);
    EXPECT_EQ(world.pool().IdleCount("Templates/Coin"), 0u);
    EXPECT_NE(world.pool().Take("Templates/Coin", {}, Quaternion::Identity()), nullptr);
    EXPECT_EQ(world.pool().Take("Templates/Nothing", {}, Quaternion::Identity()), nullptr);
}

TEST_F(Pool, PrewarmedCopiesAreTakenWithoutBuildingMore) {
    World world;
    EXPECT_EQ(world.pool().Prewarm("Templates/Coin", 3), 3);
    EXPECT_EQ(world.pool().IdleCount("Templates/Coin"), 3u);
    // Counted after prewarming: if the number grows below, Take has built a copy instead of using
    // an idle one.
    const std::size_t objects = world.objects().size();
    GameObject* a = world.pool().Take("Templates/Coin", {1, 0, 0}, Quaternion::Identity());
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(world.objects().size(), objects);
    EXPECT_EQ(world.pool().IdleCount("Templates/Coin"), 2u);
    EXPECT_EQ(world.pool().Prewarm("Templates/Missing", 2), 0);
}

TEST_F(Pool, TakenAsAuthoredACopyKeepsItsTemplatesRotation) {
    std::ofstream(dir_ / "Templates" / "Flat.json") << R"({"name":"Flat","rotation":[90,0,0]})";
    const Quaternion authored = Quaternion::Euler(90, 0, 0);
    World world;
    GameObject* parent = world.CreateObject("Turned");
    parent->transform().SetRotation(Quaternion::Euler(0, 45, 0));
    // On null, ASSERT_NE leaves this lambda but not the test, so the rotation of a null copy is
    // not read.
    auto expectAuthored = [&](GameObject* g, const char* what) {
        ASSERT_NE(g, nullptr) << what;
        EXPECT_NEAR(Quaternion::Angle(g->transform().rotation(), authored), 0, 0.1f) << what;  // degrees
    };
    GameObject* fresh = world.pool().TakeAsAuthored("Templates/Flat", {1, 0, 0});
    expectAuthored(fresh, "a new copy");
    world.pool().Return(fresh);
    // The parent is turned 45 degrees about y and the check reads the world rotation, so the copy
    // must not take on that turn.
    GameObject* reused = world.pool().TakeAsAuthored("Templates/Flat", {2, 0, 0}, &parent->transform());
    EXPECT_EQ(reused, fresh);
    expectAuthored(reused, "a reused copy under a turned parent");
    // The one copy is in use, so this builds a second, which the next call takes.
    EXPECT_EQ(world.pool().Prewarm("Templates/Flat", 1), 1);
    expectAuthored(world.pool().TakeAsAuthored("Templates/Flat", {3, 0, 0}), "a prewarmed copy");
}
