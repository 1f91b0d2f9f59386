/*
 * Turns a level written as JSON into navigation input and checks both the gathered geometry and
 * the paths that result. The fixture loads the level into the world before each test. One test
 * inspects the gathered floors, obstacles, doors and links; another builds the surface from the
 * same scene and asks it for paths with the survivor's and the killer's masks, before and after
 * the door opens. The last loads an agent from data and reads its settings back.
 */
#include <cmath>
#include <vector>

#include "NavLevels.h"
#include "platform/core/Layers.h"
#include "platform/data/SceneBuilder.h"
#include "platform/navigation/NavLink.h"
#include "platform/navigation/NavSceneInput.h"
#include "platform/physics/Physics.h"

namespace navigation_test {
namespace {

using engine::NavPath;
using engine::NavPathStatus;

// A level as the loader leaves it: ground, walls, a window in the middle wall (a link of
// its own on the east one, none on the west one), and a door whose panel is on the wall layer.
const char* kLevel = R"({"objects": [
  {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
  {"name": "WestWall", "layer": "Wall", "position": [-6, 1, 0],
   "components": [{"type": "BoxCollider", "size": [8, 2, 0.5]}]},
  {"name": "EastWall", "layer": "Wall", "position": [6, 1, 0],
   "components": [{"type": "BoxCollider", "size": [8, 2, 0.5]}]},
  {"name": "WestWindow", "layer": "Window", "position": [-1.5, 1, 0],
   "components": [{"type": "BoxCollider", "size": [1, 2, 0.5]}]},
  {"name": "EastWindow", "layer": "Window", "position": [1.5, 1, 0],
   "components": [{"type": "BoxCollider", "size": [1, 2, 0.5]}],
   "children": [{"name": "Link", "position": [0, -1, 0],
                 "components": [{"type": "NavLink", "startPoint": [0, 0, -1.3], "endPoint": [0, 0, 1.3],
                                 "bidirectional": true, "area": 3, "width": 1}]}]},
  {"name": "Door", "position": [0, 1, 0],
   "components": [{"type": "NavDoor", "id": 2, "size": [2, 2, 1]}],
   "children": [{"name": "Panel", "layer": "Wall",
                 "components": [{"type": "BoxCollider", "size": [2, 2, 0.3]}]}]},
  {"name": "Pickup", "layer": "Ground", "position": [5, 0.5, 5],
   "components": [{"type": "SphereCollider", "radius": 0.5, "isTrigger": true}]}
]})";

class SceneInputTest : public NavFixture {
protected:
    void SetUp() override {
        // The component types have to be registered before the text is built, since the level
        // names them by type. The objects are brought live only after the whole text has loaded
        // without error.
        engine::RegisterPhysicsComponents();
        engine::RegisterNavigationComponents();
        std::vector<engine::GameObject*> roots;
        auto error = engine::data::BuildText(world, "level.json", kLevel, 0, nullptr, roots);
        ASSERT_FALSE(error) << error->ToString();
        for (auto* r : roots) world.BringLive(*r);
    }
};

TEST_F(SceneInputTest, GathersGeometryByLayer) {
    NavBuildInput in;
    EXPECT_EQ(engine::GatherNavBuildInput(world, in), 1) << "the trigger on the ground layer is not a floor";
    EXPECT_EQ(in.floors.size(), 1u);
    EXPECT_EQ(in.obstacles.size(), 4u) << "two walls and two windows; the door panel is not one";
    ASSERT_EQ(in.doors.size(), 1u);
    EXPECT_EQ(in.doors[0].id, 2);
    // The door's size of 2 is stored as a half extent of 1.
    EXPECT_NEAR(in.doors[0].region.halfExtents.x, 1, 1e-5f);
    // One link comes from the east window's NavLink. The other is made for the west window, which
    // has none, and follows it in the list.
    ASSERT_EQ(in.links.size(), 2u);
    // The east window's own link, from its child's local points.
    EXPECT_LT(Flat(in.links[0].start, {1.5f, 0, -1.3f}), 1e-4f);
    EXPECT_LT(Flat(in.links[0].end, {1.5f, 0, 1.3f}), 1e-4f);
    // The window stands at y = 1 and its child at -1 below it, so the link's points end up at
    // ground height.
    EXPECT_NEAR(in.links[0].start.y, 0, 1e-4f);
    EXPECT_EQ(in.links[0].area, engine::kNavAreaWindow);
    // The west window's link, straight through its thin side, on the ground.
    EXPECT_NEAR(in.links[1].start.x, -1.5f, 1e-4f);
    EXPECT_NEAR(in.links[1].end.x, -1.5f, 1e-4f);
    // The made link spans the window's thickness of 0.5 plus the agent's radius and 0.35 on either
    // side, so both ends lie clear of the wall. The absolute value leaves open which side it
    // starts from.
    EXPECT_NEAR(std::fabs(in.links[1].end.z - in.links[1].start.z), 0.5f + 2 * (in.settings.agentRadius + 0.35f), 1e-4f);
    EXPECT_NEAR(in.links[1].start.y, 0, 1e-4f);
}

// The walls, windows and door close the whole width of the floor, so the only ways across are the
// windows and the doorway. With the door shut, the survivor's mask gets a complete path and the
// killer's only a partial one.
TEST_F(SceneInputTest, TheGatheredLevelLetsSurvivorsThroughTheWindowsAndEveryoneThroughTheOpenDoor) {
    std::string error;
    ASSERT_TRUE(navigation.BuildSurfaceFromScene({}, &error)) << error;
    const engine::NavSurface& surface = *navigation.surface();
    NavPath path;
    EXPECT_EQ(surface.CalculatePath({-4, 0, -5}, {-4, 0, 5}, kSurvivorMask, path), NavPathStatus::Complete);
    EXPECT_EQ(surface.CalculatePath({-4, 0, -5}, {-4, 0, 5}, kKillerMask, path), NavPathStatus::Partial);

    auto* door = world.Find("Door")->GetComponent<engine::NavDoor>();
    EXPECT_FALSE(door->isOpen());
    // Opened through the component, not the navigation system. The surface reference taken above
    // is used again without a rebuild, so the change has to reach the existing surface.
    ASSERT_TRUE(door->Open());
    EXPECT_TRUE(door->isOpen());
    EXPECT_EQ(surface.CalculatePath({-4, 0, -5}, {-4, 0, 5}, kKillerMask, path), NavPathStatus::Complete);
}

// No surface is needed: the test only checks that the values in the text reach the component's
// fields.
TEST_F(SceneInputTest, AgentSettingsLoadFromData) {
    const char* text = R"({"name": "Ai", "position": [3, 0, 3], "components": [{"type": "NavAgent",
        "speed": 2.6, "angularSpeed": 360, "acceleration": 12, "braking": 20, "stoppingDistance": 0.5,
        "radius": 0.3, "height": 1.6, "baseOffset": 0.05, "areaMask": 15,
        "autoTraverseOffMeshLink": false, "updateRotation": true}]})";
    std::vector<engine::GameObject*> roots;
    auto error = engine::data::BuildText(world, "ai.json", text, 0, nullptr, roots);
    ASSERT_FALSE(error) << error->ToString();
    world.BringLive(*roots[0]);
    auto* a = roots[0]->GetComponent<engine::NavAgent>();
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->speed, 2.6f);
    EXPECT_FLOAT_EQ(a->braking, 20);
    EXPECT_EQ(a->areaMask, 15);
    EXPECT_FALSE(a->autoTraverseOffMeshLink);
    EXPECT_FLOAT_EQ(a->baseOffset, 0.05f);
}

}  // namespace
}  // namespace navigation_test
