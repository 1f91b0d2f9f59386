// Many matches in one process: each plays exactly as it does in a process of its own, and a
// world's end leaves nothing of its match behind (no listener on the event bus, no
// match-wide value changed).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/HeadlessMatch.h"
#include "app/Registration.h"
#include "foundation/events/EventCenter.h"
#include "foundation/match_state/MatchState.h"
#include "match/controller/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/BuiltinSprites.h"
#include "platform/render/ScreenInfo.h"

namespace {

struct LevelAndSeed {
    int level;
    std::uint32_t seed;
    bool autoplay;
};

// 30 pairs over every shipped level, both with autoplay and with a player standing still.
std::vector<LevelAndSeed> Pairs() {
    std::vector<LevelAndSeed> pairs;
    for (int i = 0; i < 30; ++i)
        pairs.push_back({1 + i, static_cast<std::uint32_t>(7 + 13 * i), i % 3 != 2});
    return pairs;
}

std::string Args(const LevelAndSeed& p) {
    return "--headless --level " + std::to_string(p.level) + " --seed " + std::to_string(p.seed) +
           (p.autoplay ? " --autoplay" : "");
}

// What `nightchase --headless --level ...` prints in a process of its own.
std::string FreshProcess(const LevelAndSeed& p) {
    const std::string command = std::string(NC_GAME_BINARY) + " " + Args(p) + " 2>/dev/null";
    std::string out;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
    return out;
}

// The same match played in this process, after the ones before it.
std::string InThisProcess(const LevelAndSeed& p) {
    UseFreshMemoryStores();
    std::FILE* file = std::tmpfile();
    RunLevelMatch(p.level, p.seed, p.autoplay, HeadlessMatch::kDefaultMaxFrames, std::nullopt, file);
    std::rewind(file);
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, file)) out += buffer;
    std::fclose(file);
    return out;
}

class MatchesInOneProcess : public ::testing::Test {
protected:
    MatchesInOneProcess() {
        engine::log::SetEnabled(false);
        RegisterAllComponents();
        engine::GenerateBuiltinSprites();
        engine::ScreenInfo::SetDrawn(false);
    }
    ~MatchesInOneProcess() override { engine::log::SetEnabled(true); }
};

TEST_F(MatchesInOneProcess, EveryTimelineEqualsTheOneOfAFreshProcess) {
    for (const LevelAndSeed& p : Pairs()) {
        const std::string fresh = FreshProcess(p);
        ASSERT_NE(fresh.find("result: "), std::string::npos) << Args(p);
        EXPECT_EQ(InThisProcess(p), fresh) << Args(p);
    }
}

TEST_F(MatchesInOneProcess, AWorldsEndLeavesNoListenerAndTheMatchStateAsNew) {
    {
        engine::World world(3);
        HeadlessMatch match(world);
        match.SetAutoplay(true);
        std::string error;
        ASSERT_TRUE(match.Load(4, error)) << error;
        match.Play();
        EXPECT_GT(EventCenter::TotalListenerCount(), 0u);
        EXPECT_TRUE(GameManager::isWin || GameManager::isDead);
        GameManager::Speed = 2;
    }
    EXPECT_EQ(EventCenter::TotalListenerCount(), 0u);
    EXPECT_EQ(GameManager::Speed, 1.0f);
    EXPECT_FALSE(GameManager::isWin || GameManager::isDead);
    EXPECT_EQ(GameManager::LiveHumanSize, 0);
}

}  // namespace
