// The walls between the match camera and the player's character are drawn see-through while
// they hide it, and get their look back after.
#include "match/camera/SeeThroughWalls.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "test_characters_fixture.h"

namespace {

class SeeThroughWallsTest : public CharacterWorld {
protected:
    engine::MeshRenderer* Wall(engine::Vector3 at) {
        engine::GameObject* wall = AddWall(at, {6, 3, 0.4f});
        return wall->AddComponent<engine::MeshRenderer>();
    }
    SeeThroughWalls* Camera(engine::Vector3 at) {
        engine::GameObject* eye = world.CreateObject("Match Camera");
        eye->transform().SetPosition(at);
        return eye->AddComponent<SeeThroughWalls>();
    }
    static bool Faded(engine::MeshRenderer* wall) { return wall->material().IsTransparent(); }
};

TEST_F(SeeThroughWallsTest, OnlyTheWallsInFrontOfThePlayerAreSeeThroughAndOnlyWhileTheyHideIt) {
    PlayerControl* player = AddPlayer({0, 0, 0});
    player->gameObject().SetActive(true);
    engine::MeshRenderer* between = Wall({0, 1.5f, -3});
    engine::MeshRenderer* aside = Wall({10, 1.5f, -3});
    engine::MeshRenderer* behind = Wall({0, 1.5f, 3});
    SeeThroughWalls* eye = Camera({0, 6, -10});
    Step();
    EXPECT_TRUE(Faded(between));
    EXPECT_FALSE(Faded(aside));
    EXPECT_FALSE(Faded(behind));
    EXPECT_NEAR(between->material().color().a, eye->fadedAlpha, 1e-4f);
    // The player walks out from behind it: the wall is solid again.
    player->transform().SetPosition({10, 0, 6});
    Step();
    EXPECT_FALSE(Faded(between));
    EXPECT_NEAR(between->material().color().a, 1, 1e-4f);
}

}  // namespace
