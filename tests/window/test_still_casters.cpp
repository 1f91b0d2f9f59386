// Which shadow casters the renderer keeps in the shadow map's still layer: what never moved,
// once it has stood still long enough; and where the layer must be drawn again.
#include <gtest/gtest.h>

#include <vector>

#include "platform/window/StillCasters.h"

namespace {

using engine::Bounds;
using engine::Matrix4;
using engine::StillCasters;
using engine::Vector3;
using State = StillCasters::State;

constexpr int kSettle = StillCasters::kStillFrames;

Matrix4 At(float x) {
    Matrix4 m;
    m.m[12] = x;
    return m;
}
Bounds BoxAt(float x) { return {Vector3(x - 1, 0, -1), Vector3(x + 1, 2, 1)}; }

// A wall and a body drawn frame after frame.
struct Casters {
    StillCasters still;
    int wall = 0, body = 0;  // their addresses are the casters' keys
    struct Frame {
        State wall, body;
        std::vector<Bounds> left;
    };
    Frame Step(float bodyAt, bool withBody = true, std::uint64_t wallRevision = 1) {
        still.BeginFrame();
        Frame f{};
        f.wall = still.Observe(&wall, 7, wallRevision, At(0), BoxAt(0));
        f.body = withBody ? still.Observe(&body, 8, 1, At(bodyAt), BoxAt(bodyAt)) : State::Moving;
        f.left = still.EndFrame();
        return f;
    }
};

TEST(StillCasters, WhatNeverMovesSettlesOnceAndStays) {
    Casters run;
    int settled = 0;
    for (int i = 0; i < kSettle + 100; ++i) {
        const auto f = run.Step(5);
        settled += f.wall == State::Settled ? 1 : 0;
        EXPECT_TRUE(f.left.empty());
        if (i < kSettle) {
            EXPECT_EQ(f.wall, State::Moving) << "frame " << i << ": not settled yet";
        }
    }
    EXPECT_EQ(settled, 1) << "the wall joins the layer in one frame";
    EXPECT_EQ(run.Step(5).wall, State::Still);
}

TEST(StillCasters, WhatLeavesTheLayerNamesItsBoxAndNeverComesBack) {
    struct Case {
        const char* what;
        float bodyAt;  // after settling at 5
        bool withBody;
        std::uint64_t wallRevision;
        float leftAt;          // the box that left: the body's old one or the wall's
        State wallAfter, bodyAfter;
    };
    const Case cases[] = {
        {"the body steps", 6, true, 1, 5, State::Still, State::Moving},
        {"the body is gone", 5, false, 1, 5, State::Still, State::Moving},
        {"the wall's mesh is remade", 5, true, 2, 0, State::Moving, State::Still},
    };
    for (const Case& c : cases) {
        Casters run;
        for (int i = 0; i <= kSettle; ++i) run.Step(5);
        ASSERT_EQ(run.Step(5).body, State::Still) << c.what;
        const auto f = run.Step(c.bodyAt, c.withBody, c.wallRevision);
        ASSERT_EQ(f.left.size(), 1u) << c.what;
        EXPECT_EQ(f.left[0].min, BoxAt(c.leftAt).min) << c.what << ": where it stood when it settled";
        // Standing still again for long does not bring a mover back.
        Casters::Frame last{};
        for (int i = 0; i < 3 * kSettle; ++i) {
            last = run.Step(c.bodyAt, c.withBody, c.wallRevision);
            EXPECT_TRUE(last.left.empty()) << c.what;
        }
        EXPECT_EQ(last.wall, c.wallAfter) << c.what;
        EXPECT_EQ(last.body, c.bodyAfter) << c.what;
    }
}

TEST(StillCasters, ABodyThatKeepsMovingNeverSettles) {
    Casters run;
    for (int i = 0; i < 3 * kSettle; ++i) ASSERT_EQ(run.Step(static_cast<float>(i)).body, State::Moving) << i;
}

}  // namespace
