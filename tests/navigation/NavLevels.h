#pragma once
// Small levels built in the tests: a 20 × 20 floor (top at y = 0) and a wall across z = 0.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/math/Quaternion.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavBuildInput.h"
#include "platform/navigation/NavigationSystem.h"

namespace navigation_test {

using engine::NavBox;
using engine::NavBuildInput;
using engine::Vector3;

inline constexpr int kSurvivorMask = 15;  // areas 0..3: may take windows
inline constexpr int kKillerMask = 7;     // window area 3 cleared
inline constexpr int kDoorId = 4;

// Distance on the ground plane (heights on the surface sit a cell or so above 0).
inline float Flat(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

inline NavBox BoxAt(Vector3 center, Vector3 size) { return {center, size * 0.5f, {}}; }

inline NavBuildInput Floor() {
    NavBuildInput in;
    in.floors.push_back(BoxAt({0, -0.5f, 0}, {20, 1, 20}));
    return in;
}

// A wall from x = -10 to x = 6: the way round is the gap at x 6..10.
inline NavBuildInput WallWithGap() {
    NavBuildInput in = Floor();
    in.obstacles.push_back(BoxAt({-2, 1, 0}, {16, 2, 0.5f}));
    return in;
}

// Two rooms split by a full wall with a window link through it at x = 0.
inline NavBuildInput RoomsWithWindow() {
    NavBuildInput in = Floor();
    in.obstacles.push_back(BoxAt({0, 1, 0}, {20, 2, 0.5f}));
    in.links.push_back({{0, 0, -1.2f}, {0, 0, 1.2f}, true, engine::kNavAreaWindow, 0.6f});
    return in;
}

// Two rooms split by a wall with a doorway (x -1..1) that a door closes.
inline NavBuildInput RoomsWithDoor() {
    NavBuildInput in = Floor();
    in.obstacles.push_back(BoxAt({-5.5f, 1, 0}, {9, 2, 0.5f}));
    in.obstacles.push_back(BoxAt({5.5f, 1, 0}, {9, 2, 0.5f}));
    in.doors.push_back({kDoorId, BoxAt({0, 1, 0}, {2, 2, 1})});
    return in;
}

class NavFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    engine::World world{3};
    engine::NavigationSystem navigation{world};

    void Build(const NavBuildInput& in) {
        std::string error;
        ASSERT_TRUE(navigation.BuildSurface(in, &error)) << error;
    }
    engine::NavAgent* Agent(const std::string& name, Vector3 position, int mask = engine::kNavAllAreas) {
        engine::GameObject* g = world.CreateObject(name);
        g->transform().SetPosition(position);
        auto* agent = g->AddComponent<engine::NavAgent>();
        agent->areaMask = mask;
        agent->autoTraverseOffMeshLink = false;
        return agent;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Runs frames until `done` holds; false when it never did within `limit` frames.
    template <class F>
    bool RunUntil(F done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            world.Step(kFrame);
        }
        return done();
    }
};

}  // namespace navigation_test
