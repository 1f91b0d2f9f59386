// The match camera's offsets and views, its follow and look, and the overlay camera stack.
#include "foundation/settings/DebugSettings.h"
#include "match/camera/CameraAddToStack.h"
#include "match/camera/CameraFllow.h"
#include "match/camera/EnterScene.h"
#include "platform/render/Camera.h"
#include "test_characters_fixture.h"

namespace {

// Runs the match camera in a small simulated world and compares its offset, angles, speed and
// parent with fixed numbers. The player exists before the camera; activating the camera sets one
// offset and the first step, which runs SetPlayer, replaces it, so most checks come after a Step.
// Follow and look tests let seconds pass and then compare positions with a tolerance. The second
// fixture covers the overlay stack, which lives in statics of EnterScene and therefore has to be
// reset around each test.
constexpr engine::Vector3 kEditorOffset{6, 9, 1};

class CameraTest : public CharacterWorld {
protected:
    void SetUp() override {
        player = AddPlayer({2, 0, 3});
        camera = AddCamera();
    }
    CameraFllow* AddCamera() {
        engine::GameObject* g = world.CreateObject("Main Camera");
        // The object sleeps until its offset is written. Activation is expected to leave this
        // value in baseOffset, so it must be in place before SetActive(true).
        g->SetActive(false);
        auto* c = g->AddComponent<CameraFllow>();
        c->offset = kEditorOffset;
        g->SetActive(true);
        return c;
    }
    void ExpectNear(engine::Vector3 a, engine::Vector3 b, float tolerance = 1e-3f) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
        EXPECT_NEAR(a.z, b.z, tolerance);
    }
    PlayerControl* player = nullptr;
    CameraFllow* camera = nullptr;
};

TEST_F(CameraTest, SurvivorPlayerIsFollowedFromTheEditorOffset) {
    Step();
    EXPECT_EQ(camera->target.Get(), &player->gameObject());
    EXPECT_EQ(camera->offset, kEditorOffset);
    EXPECT_FLOAT_EQ(camera->speed, 5);
}

TEST_F(CameraTest, KillerPlayerIsFollowedFromAbove) {
    Step();
    player->ChangeToZombie();
    // SetPlayer picks the offset by the side the player is on when it is called, so it has to run
    // again after the change of side.
    camera->SetPlayer();
    EXPECT_EQ(camera->offset, (engine::Vector3{5, 8, 0}));
}

TEST_F(CameraTest, TopDownOffIsItsOwnOffsetUntilTheNextSetPlayer) {
    // Activation reports both view settings: top-down off sets its plain offset.
    EXPECT_EQ(camera->offset, (engine::Vector3{4, 7, 0}));
    // The editor's value outlives the overwritten offset here; it is what the first step puts
    // back.
    EXPECT_EQ(CameraFllow::baseOffset, kEditorOffset);
    ExpectNear(camera->transform().eulerAngles(), {50, 270, 0});
    Step();  // before the first frame: SetPlayer
    EXPECT_EQ(camera->offset, kEditorOffset);
}

TEST_F(CameraTest, TopDownSwitchedOnLooksStraighterDown) {
    Step();
    DebugSettings::TopDown.SetValue(true);  // the camera follows at once
    EXPECT_TRUE(camera->UseTopDown);
    EXPECT_EQ(camera->offset, (engine::Vector3{3, 8, 0}));
    ExpectNear(camera->transform().eulerAngles(), {65, 270, 0});
    DebugSettings::TopDown.SetValue(false);
    EXPECT_FALSE(camera->UseTopDown);
    // Without a SetPlayer in between, switching off leads to the plain offset and not to the
    // editor's {6, 9, 1}.
    EXPECT_EQ(camera->offset, (engine::Vector3{4, 7, 0}));
}

TEST_F(CameraTest, FollowArrivesAtTheGoal) {
    Step();
    // Shows that the camera travels: one that jumped to its goal would pass the later check as
    // well.
    EXPECT_FALSE(camera->IsAtTarget());
    StepSeconds(2);
    EXPECT_TRUE(camera->IsAtTarget());
    ExpectNear(camera->transform().position(), player->Position() + kEditorOffset, 0.01f);
}

TEST_F(CameraTest, StagedSubjectIsFollowedMoreSlowly) {
    Step();
    engine::GameObject* door = world.CreateObject("Door");
    door->transform().SetPosition({-5, 0, 0});
    camera->SetOtherShow(door->transform(), {5, 8, 0});
    EXPECT_FLOAT_EQ(camera->speed, 3);
    // At speed 3 instead of 5 the camera gets three seconds rather than two. Its goal is the door
    // plus the offset: {-5, 0, 0} + {5, 8, 0} = {0, 8, 0}.
    StepSeconds(3);
    EXPECT_TRUE(camera->IsAtTarget());
    ExpectNear(camera->transform().position(), {0, 8, 0}, 0.01f);
}

TEST_F(CameraTest, LookingAtAnEscapeKeepsTurningAfterSetPlayer) {
    Step();
    Face(player, {1, 0, 0});
    player->targetDir = {1, 0, 0};
    camera->LookAtTarget(player->transform(), {0, 1.75f, -2.5f});
    StepSeconds(3);
    // The offset is in the player's frame: behind it along -x.
    ExpectNear(camera->transform().position(), player->Position() + engine::Vector3{-2.5f, 1.75f, 0}, 0.02f);
    // The camera aims one unit above the player's position. From 2.5 behind and 1.75 up, that is
    // 2.5 forward and 0.75 down before normalizing.
    const engine::Vector3 toHead = (player->Position() + engine::Vector3::Up() - camera->transform().position()).Normalized();
    ExpectNear(camera->transform().forward(), toHead, 0.01f);

    camera->SetPlayer();
    EXPECT_TRUE(camera->UseRotation);
}

TEST_F(CameraTest, CloseViewRidesOnThePlayerAndOffLeavesIt) {
    Step();
    DebugSettings::View.SetValue(true);
    EXPECT_TRUE(camera->UseThirdPerson);
    EXPECT_EQ(camera->transform().parent(), &player->transform());
    ExpectNear(camera->transform().localPosition(), {0, 2.5f, -2.5f});
    ExpectNear(camera->transform().localEulerAngles(), {30, 0, 0});

    DebugSettings::View.SetValue(false);
    EXPECT_FALSE(camera->UseThirdPerson);
    // Once detached, the camera has world angles of its own again, back at the plain view's 50
    // degrees of pitch.
    EXPECT_EQ(camera->transform().parent(), nullptr);
    ExpectNear(camera->transform().eulerAngles(), {50, 270, 0});
}

class CameraStackTest : public CharacterWorld {
protected:
    void SetUp() override { EnterScene::ResetForTests(); }
    void TearDown() override { EnterScene::ResetForTests(); }

    EnterScene* AddRoot() {
        engine::GameObject* root = world.CreateObject("EnterScene");
        root->SetActive(false);
        // The child with the base camera is there before the root wakes, because cameraData must
        // be usable right after activation, without a step.
        engine::GameObject* stack = world.CreateObject("CameraStack", &root->transform());
        stack->AddComponent<engine::Camera>();
        auto* enter = root->AddComponent<EnterScene>();
        root->SetActive(true);
        return enter;
    }
    engine::Camera* AddOverlay(const char* name) {
        engine::GameObject* g = world.CreateObject(name);
        g->SetActive(false);
        auto* cam = g->AddComponent<engine::Camera>();
        cam->overlay = true;
        g->AddComponent<CameraAddToStack>();
        g->SetActive(true);
        return cam;
    }
};

TEST_F(CameraStackTest, OverlayCamerasJoinTheFrontWhileActive) {
    AddRoot();
    ASSERT_FALSE(EnterScene::cameraData.IsEmpty());
    engine::Camera* first = AddOverlay("UICamera");
    engine::Camera* second = AddOverlay("EffectCamera");
    // A reference, so the later checks read the live stack after each change.
    const auto& stack = EnterScene::cameraData->overlayStack();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack[0].Get(), second);
    EXPECT_EQ(stack[1].Get(), first);

    // Adding a camera that is already in the stack must not enter it twice.
    EnterScene::TryToAddStack(first);
    EXPECT_EQ(stack.size(), 2u);

    first->gameObject().SetActive(false);
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack[0].Get(), second);
}

TEST_F(CameraStackTest, OnlyTheFirstRootSetsUpAndItSurvivesSceneLoads) {
    EnterScene* first = AddRoot();
    // Index -1 stands for an object that belongs to no loaded scene.
    EXPECT_EQ(first->gameObject().sceneIndex(), -1);
    const engine::Camera* base = EnterScene::_cameraColor.Get();
    AddRoot();
    Step();
    EXPECT_EQ(EnterScene::_cameraColor.Get(), base);
    EXPECT_TRUE(EnterScene::IsChinese().Value());
}

}  // namespace
