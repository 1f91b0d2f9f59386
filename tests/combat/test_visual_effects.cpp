// The small display components: the frame-rate guard, the two spinners, the canvas fit, the
// edition's effect colours, and the squash and stretch of a moving mesh.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/effects/CanvasScaleSetting.h"
#include "combat/effects/RegisterEffectComponents.h"
#include "combat/effects/EffectColors.h"
#include "combat/effects/FPSCountCheck.h"
#include "combat/effects/OverReaction.h"
#include "combat/effects/RotateObj.h"
#include "combat/effects/RotateUI.h"
#include "match/camera/EnterScene.h"
#include "match/controller/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/data/SceneBuilder.h"
#include "platform/render/Light.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ScreenInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

using engine::Vector3;

// Every test gets its own world, but GameManager::Speed is static and outlives it. The destructor
// puts it back to 1, so a test that froze the match does not freeze the next one.
class EffectsTest : public ::testing::Test {
protected:
    ~EffectsTest() override { GameManager::Speed = 1; }
    // Steps the world in equal frames instead of waiting on a clock. The quotient is rounded, not
    // cut: 0.55 s at 0.05 s a frame gives 11 frames even when the float division lands just under
    // 11.
    void Run(float seconds, float frame) {
        const int frames = static_cast<int>(std::lround(seconds / frame));
        for (int i = 0; i < frames; ++i) world.Step(frame);
    }
    engine::World world;
};

// ---- the frame-rate guard ----

struct GuardCase {
    float fps;
    float seconds;
    bool shadowsKept;
};

// The parameter comes in through WithParamInterface because EffectsTest is already a gtest Test;
// TestWithParam would bring in a second Test base.
class FrameRateGuardTest : public EffectsTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(FrameRateGuardTest, SwitchesShadowsOffOnlyAfterTwoSlowSeconds) {
    const GuardCase c = GetParam();
    engine::GameObject* sun = world.CreateObject("Directional Light");
    auto* light = sun->AddComponent<engine::Light>();
    auto* guard = sun->AddComponent<FPSCountCheck>();
    // The guard sees only the length of the frames, so a step of 1/fps is all it takes to imitate
    // a slow machine.
    Run(c.seconds, 1.0f / c.fps);
    EXPECT_EQ(light->shadows, c.shadowsKept) << c.fps << " fps for " << c.seconds << " s (measured "
                                             << guard->FpsValue << ")";
}

// The cases pin both edges of the rule. 25 fps counts as slow and 26 does not, however long it
// lasts. At 25 fps the shadows are still on after 1.9 s and off after 2.1 s. The 10 fps case shows
// that seconds are counted and not frames: its 21 frames switch the shadows off, while about 47
// frames at 25 fps leave them on.
INSTANTIATE_TEST_SUITE_P(Rates, FrameRateGuardTest,
                         ::testing::Values(GuardCase{25, 1.9f, true}, GuardCase{25, 2.1f, false},
                                           GuardCase{26, 6, true}, GuardCase{60, 6, true},
                                           GuardCase{10, 2.1f, false}));

TEST_F(EffectsTest, ShadowsOnceOffStayOffWhenTheRateRecovers) {
    engine::GameObject* sun = world.CreateObject("Directional Light");
    auto* light = sun->AddComponent<engine::Light>();
    sun->AddComponent<FPSCountCheck>();
    Run(2.2f, 1.0f / 20);
    // An assertion, because the last check says nothing about recovery unless the shadows really
    // went off first.
    ASSERT_FALSE(light->shadows);
    // 180 quick frames, longer than the two slow seconds it took to switch off, so a guard that
    // could also switch back would have had the time.
    Run(3, 1.0f / 60);
    EXPECT_FALSE(light->shadows);
}

// ---- spinners ----

TEST_F(EffectsTest, ALevelSpinnerStandsStillWhileTheMatchIsPaused) {
    auto* spinner = world.CreateObject("Coin")->AddComponent<RotateObj>();
    // With the speed at 0 the world still steps, so the spinner is updated but has to scale its
    // turn by the match speed to stand still.
    GameManager::Speed = 0;
    Run(0.5f, 1.0f / 64);
    EXPECT_NEAR(Vector3::Angle(spinner->transform().forward(), Vector3::Forward()), 0, 1e-3f);
    GameManager::Speed = 1;
    Run(0.5f, 1.0f / 64);
    // 60 degrees in half a second is 120 degrees a second. Frames of 1/64 s are exact in binary,
    // so 32 of them make exactly 0.5 s. Angle gives only the size of the turn, so the direction is
    // not checked here.
    EXPECT_NEAR(Vector3::Angle(spinner->transform().forward(), Vector3::Forward()), 60, 0.5f);
}

TEST_F(EffectsTest, AnInterfaceSpinnerTurnsClockwiseWhileTheMatchIsPaused) {
    engine::GameObject* g = world.CreateObject("Loading");
    g->AddComponent<engine::ui::RectTransform>();
    g->AddComponent<RotateUI>();
    // The same freeze that stops RotateObj must not stop this one: a loading sign has to turn
    // while the match stands still.
    GameManager::Speed = 0;
    Run(0.5f, 1.0f / 64);
    // Counter-clockwise on screen is positive about z: clockwise turns it negative.
    const Vector3 right = g->transform().right();
    // The angle is read from where the object's right side points, which keeps the sign that
    // Vector3::Angle would lose. It comes to -30 degrees in half a second, or 60 degrees a second.
    EXPECT_NEAR(std::atan2(right.y, right.x) * 180 / 3.14159265f, -30, 1.0f);
}

// ---- the canvas fit ----

TEST_F(EffectsTest, VeryTallScreensScaleTheCanvasByItsWidth) {
    // The switch comes when the height reaches twice the width: 1439 / 720 is just under 2 and
    // gives 1, 1440 / 720 is exactly 2 and gives 0.
    struct Case {
        int width, height;
        float match;
    } cases[] = {{1280, 720, 1}, {720, 1280, 1}, {720, 1439, 1}, {720, 1440, 0}, {500, 1200, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CanvasScaleSetting::MatchFor(c.width, c.height), c.match) << c.width << " x " << c.height;

    // On the component: when created, and again when the window changes shape.
    const int width = engine::ScreenInfo::width(), height = engine::ScreenInfo::height();
    // The screen size is shared by the whole process, so the old one is kept above and put back at
    // the end of the test.
    engine::ScreenInfo::Set(1280, 720);
    engine::GameObject* g = world.CreateObject("Canvas");
    auto* scaler = g->AddComponent<engine::ui::CanvasScaler>();
    // A value that is neither of the two results, so the next check proves that adding the
    // component wrote the 1, before any step of the world.
    scaler->matchWidthOrHeight = 0.5f;
    g->AddComponent<CanvasScaleSetting>();
    EXPECT_EQ(scaler->matchWidthOrHeight, 1);
    engine::ScreenInfo::Set(600, 1300);
    // 1300 / 600 is about 2.17, past the limit of 2. The component picks up the new size during a
    // step, not inside ScreenInfo::Set.
    world.Step(1.0f / 60);
    EXPECT_EQ(scaler->matchWidthOrHeight, 0);
    engine::ScreenInfo::Set(width, height);
}

// ---- the edition's colours ----

TEST_F(EffectsTest, TheChineseEditionTurnsEffectsGreenAndTheOtherKeepsThem) {
    const engine::Color red(1, 0, 0, 1);
    for (bool chinese : {true, false}) {
        EnterScene::IsChinese().SetValue(chinese);
        engine::GameObject* root = world.CreateObject("Effect");
        // The root stays inactive while it is put together, so EffectColors comes live only when
        // the child's particle system exists and has its red start colour.
        root->SetActive(false);
        engine::GameObject* child = world.CreateObject("Sparks", &root->transform());
        auto* sparks = child->AddComponent<engine::ParticleSystem>();
        sparks->startColor = red;
        root->AddComponent<EffectColors>();
        root->SetActive(true);
        // Green takes the value red had and red drops to 0, while the alpha stays 1. The particle
        // system sits on a child, so the colouring has to reach below the root.
        EXPECT_EQ(sparks->startColor, chinese ? engine::Color(0, 1, 0, 1) : red) << (chinese ? "chinese" : "international");
    }
    // The edition flag is shared between tests, so it goes back to the value the build starts
    // with.
    EnterScene::IsChinese().SetValue(EnterScene::chineseEdition);
}

TEST_F(EffectsTest, BloodSplashesFromTheTemplatesAreGreenInTheChineseEdition) {
    // The templates name their components in data, so the component types must be registered
    // before BuildFile can create them.
    engine::RegisterRenderComponents();
    RegisterEffectComponents();
    for (bool chinese : {true, false}) {
        EnterScene::IsChinese().SetValue(chinese);
        for (const char* path : {"Templates/BloodSplat", "Templates/BloodPool"}) {
            std::vector<engine::GameObject*> roots;
            const auto error = engine::data::BuildFile(world, path, world.currentSceneForNewObjects(), nullptr, roots);
            ASSERT_FALSE(error) << error->ToString();
            world.BringLive(*roots.front());
            Run(0.55f, 0.05f);  // the splash lives 0.6 s; the pool seeps out two drops a second
            auto* ps = roots.front()->GetComponent<engine::ParticleSystem>();
            ASSERT_FALSE(ps->particles().empty()) << path;
            const engine::Color first = ps->particles().front().color;
            // The colour is taken from a live particle and not from the settings, so it covers
            // what is really emitted. Comparing with `chinese` tests both ways: pure green is
            // required in one edition and refused in the other.
            EXPECT_EQ(first.g == 1 && first.r == 0, chinese) << path << (chinese ? " in the Chinese edition" : " elsewhere");
        }
    }
    EnterScene::IsChinese().SetValue(EnterScene::chineseEdition);
}

// ---- squash and stretch ----

class SquashTest : public EffectsTest {
protected:
    SquashTest() {
        engine::GameObject* g = world.CreateObject("Coin");
        renderer = g->AddComponent<engine::MeshRenderer>();
        renderer->SetMesh(UnitCross());
        g->SetActive(false);
        g->SetActive(true);
        squash = g->AddComponent<OverReaction>();
    }
    // Four vertices on the axes: easy to read the factors from.
    static std::shared_ptr<engine::Mesh> UnitCross() {
        // Vertices 0 and 3 are opposite ends of the x axis, so a stretch along x must show on both
        // sides of the centre.
        auto m = std::make_shared<engine::Mesh>("cross");
        const Vector3 v[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}};
        const int t[] = {0, 1, 2, 1, 2, 3};
        m->SetVertices(v);
        m->SetTriangles(t);
        return m;
    }
    // Calls FixedUpdate by hand instead of stepping the world, so one call is exactly one update
    // with a known move, and the energies can be checked step by step.
    void StepBy(Vector3 move) {
        squash->transform().SetPosition(squash->transform().position() + move);
        squash->FixedUpdate();
    }
    // Asks the renderer for its mesh on every call, because OverReaction gives the renderer a copy
    // of its own and a pointer kept from before would show the undeformed shape.
    Vector3 Vertex(int i) const { return renderer->mesh()->vertices()[std::size_t(i)]; }

    engine::MeshRenderer* renderer = nullptr;
    OverReaction* squash = nullptr;
};

// Without travel there is no direction to stretch along. The results are compared exactly, so even
// a tiny drift from 1 would fail.
TEST_F(SquashTest, AnObjectThatNeverMovesKeepsItsShape) {
    for (int i = 0; i < 10; ++i) StepBy({});
    EXPECT_EQ(squash->MoveEnergy(), Vector3());
    EXPECT_EQ(squash->DeformEnergy(), Vector3(1, 1, 1));
    EXPECT_EQ(Vertex(0), Vector3(1, 0, 0));
}

TEST_F(SquashTest, ASteadyMoveStretchesOneAndAHalfAlongAndThinsAcross) {
    // The energy starts against the move, at -0.1 for a step of 0.1, passes through 0 and then
    // holds at 0.5 as long as the steps stay the same.
    const float energies[] = {-0.1f, 0, 0.1f, 0.5f, 0.5f, 0.5f};
    for (float expected : energies) {
        StepBy({0.1f, 0, 0});
        EXPECT_NEAR(squash->MoveEnergy().x, expected, 1e-5f);
    }
    // In DeformEnergy, y is the factor along the travel and x the factor across it, whatever the
    // world axis. An energy of 0.5 gives 1 + 0.5 = 1.5 along and 1 - 0.5 / 3 = 0.833 across.
    EXPECT_NEAR(squash->DeformEnergy().y, 1.5f, 1e-4f);
    EXPECT_NEAR(squash->DeformEnergy().x, 1 - 0.5f / 3, 1e-4f);
    // Along the motion (+x) the mesh is 1.5 times longer; across it, about 0.833 as thick.
    EXPECT_NEAR(Vertex(0).x, 1.5f, 1e-4f);
    EXPECT_NEAR(Vertex(3).x, -1.5f, 1e-4f);
    EXPECT_NEAR(Vertex(1).y, 0.8333f, 1e-3f);
    EXPECT_NEAR(Vertex(2).z, 0.8333f, 1e-3f);
}

TEST_F(SquashTest, AVeryFastMoveClampsAtThreeAlongAndOneFifthAcross) {
    // Five units a step is fifty times the steady move above. Unclamped, the along factor would
    // run far past 3 and the across factor would fall below zero and turn the mesh inside out.
    for (int i = 0; i < 4; ++i) StepBy({0, 0, 5});
    EXPECT_FLOAT_EQ(squash->DeformEnergy().y, 3);
    EXPECT_FLOAT_EQ(squash->DeformEnergy().x, 0.2f);
    EXPECT_NEAR(Vertex(2).z, 3, 1e-4f);
    EXPECT_NEAR(Vertex(0).x, 0.2f, 1e-4f);
}

// A turned object stretches along its travel in the world: each vertex, turned as the object
// is, scales by the along factor on the travel's axis and the across factor off it.
TEST_F(SquashTest, ATurnedObjectStretchesAlongItsTravelInTheWorld) {
    const engine::Quaternion turn = engine::Quaternion::Euler(20, 45, 0);
    squash->transform().SetLocalRotation(turn);
    for (int i = 0; i < 6; ++i) StepBy({0.1f, 0, 0});
    const Vector3 factors = squash->DeformEnergy();
    // Makes sure there is a real stretch to compare; with both factors at 1 the loop below would
    // pass for any rotation.
    ASSERT_GT(factors.y, 1.4f);
    const Vector3 base[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        // The expected vertex is worked out independently: turned into the world, scaled there
        // with the along factor on x only, since the travel is along +x, and turned back because
        // mesh vertices are stored in the object's own space.
        const Vector3 inWorld = turn * base[i];
        const Vector3 stretched{inWorld.x * factors.y, inWorld.y * factors.x, inWorld.z * factors.x};
        const Vector3 expected = turn.Inverse() * stretched;
        EXPECT_NEAR(Vector3::Distance(Vertex(i), expected), 0, 1e-4f) << "vertex " << i;
    }
}

TEST_F(SquashTest, StoppingSettlesBackToTheBaseShape) {
    for (int i = 0; i < 6; ++i) StepBy({0.1f, 0, 0});
    // The still steps must undo the stretch by themselves, bringing the vertices from 1.5 and
    // 0.833 back to 1.
    for (int i = 0; i < 200; ++i) StepBy({});
    EXPECT_NEAR(Vertex(0).x, 1, 1e-4f);
    EXPECT_NEAR(Vertex(1).y, 1, 1e-4f);
}

TEST_F(SquashTest, DeformsItsOwnCopyAndLeavesTheSharedMeshAlone) {
    engine::GameObject* other = world.CreateObject("Other");
    auto* otherRenderer = other->AddComponent<engine::MeshRenderer>();
    const std::shared_ptr<engine::Mesh> shared = UnitCross();
    // Both renderers start on the same mesh object, as two coins in a level would; only the second
    // gets an OverReaction.
    otherRenderer->SetMesh(shared);
    engine::GameObject* g = world.CreateObject("Squashed");
    auto* r = g->AddComponent<engine::MeshRenderer>();
    r->SetMesh(shared);
    auto* s = g->AddComponent<OverReaction>();
    // The steady move reaches its full 1.5 on the fourth step, so five are enough.
    for (int i = 0; i < 5; ++i) {
        g->transform().SetPosition(g->transform().position() + Vector3(0.1f, 0, 0));
        s->FixedUpdate();
    }
    EXPECT_NE(r->mesh(), shared.get());
    EXPECT_NEAR(r->mesh()->vertices()[0].x, 1.5f, 1e-4f);
    // Compared exactly, because the shared mesh must not have been written to at all, or the other
    // object would deform too.
    EXPECT_EQ(shared->vertices()[0], Vector3(1, 0, 0));
}

}  // namespace
