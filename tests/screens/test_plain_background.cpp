// The developer's plain background in a real level: the generated scenes mark their scenery,
// and switching the background hides its drawing while the match plays on.
#include <vector>

#include "ScreensFixture.h"
#include "foundation/settings/DebugSettings.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "ui/settings/EnvirmentDebug.h"

namespace {

// Loads three levels in turn and checks that switching DebugSettings::IsClearBG on disables every
// renderer under the floor and walls while their colliders can still be found and the player's
// renderers stay enabled. Switching it off must enable the walls' renderers again. The setting
// outlives a single test, so the fixture's destructor puts it back to false even when an ASSERT
// leaves the test early.
class PlainBackgroundTest : public ScreensTest {
protected:
    ~PlainBackgroundTest() override { DebugSettings::IsClearBG.SetValue(false); }
    std::vector<engine::MeshRenderer*> Drawings(const char* object) const {
        std::vector<engine::MeshRenderer*> out;
        // A name that isn't in the world gives an empty list, so the scenery check first asserts
        // that something was found.
        if (engine::GameObject* found = game.world.Find(object)) found->GetComponentsInChildren(out, true);
        return out;
    }
};

TEST_F(PlainBackgroundTest, EveryLevelHidesItsSceneryAndKeepsItsCharactersAndColliders) {
    for (int level : {2, 4, 8}) {
        SCOPED_TRACE(level);
        Load(level);
        for (const char* scenery : {"Floor", "Walls"}) {
            engine::GameObject* node = game.world.Find(scenery);
            ASSERT_NE(node, nullptr) << scenery;
            EXPECT_NE(node->GetComponent<EnvirmentDebug>(), nullptr) << scenery << " is scenery";
        }
        DebugSettings::IsClearBG.SetValue(true);
        game.world.Step(HeadlessMatch::kFrame);
        for (const char* scenery : {"Floor", "Walls"}) {
            const std::vector<engine::MeshRenderer*> drawn = Drawings(scenery);
            ASSERT_FALSE(drawn.empty()) << scenery;
            for (engine::MeshRenderer* r : drawn) EXPECT_FALSE(r->enabled()) << scenery;
            std::vector<engine::Collider*> bodies;
            game.world.Find(scenery)->GetComponentsInChildren(bodies, false);
            EXPECT_FALSE(bodies.empty()) << scenery << " keeps its colliders";
        }
        for (engine::MeshRenderer* r : Drawings("Player")) EXPECT_TRUE(r->enabled()) << "the player stays in view";
        DebugSettings::IsClearBG.SetValue(false);
        // No frame is stepped after the setting changes, so the renderers must come back with the
        // change itself.
        for (engine::MeshRenderer* r : Drawings("Walls")) EXPECT_TRUE(r->enabled());
    }
}

}  // namespace
