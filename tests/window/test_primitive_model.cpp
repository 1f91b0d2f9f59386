// Characters built from primitives.
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveModel.h"

namespace {

using namespace engine;

// Checks the colours, parts and materials that characters get from a scheme id and a role. Ids
// outside the range wrap round at both ends, and the killer role changes the colours and adds
// horns. A character may be built under a parent or with none, and changing one must not alter
// another.
TEST(PrimitiveModel, EverySchemeHasItsOwnBodyColour) {
    std::set<std::tuple<int, int, int>> bodies;
    for (int id = 0; id < PrimitiveModel::kSchemeCount; ++id) {
        // Channels are cut to twentieths, so near-identical bodies fall together and shrink the
        // set: 0.52 and 0.54 both become 10.
        Color c = PrimitiveModel::Colors(id).body;
        bodies.insert({static_cast<int>(c.r * 20), static_cast<int>(c.g * 20), static_cast<int>(c.b * 20)});
    }
    EXPECT_EQ(bodies.size(), static_cast<std::size_t>(PrimitiveModel::kSchemeCount));
    EXPECT_EQ(PrimitiveModel::Colors(PrimitiveModel::kSchemeCount + 3).body, PrimitiveModel::Colors(3).body);
    // The C++ remainder of -1 is -1, so a plain modulo would not reach the last scheme.
    EXPECT_EQ(PrimitiveModel::Colors(-1).body, PrimitiveModel::Colors(PrimitiveModel::kSchemeCount - 1).body);
}

TEST(PrimitiveModel, KillerLooksDifferentFromTheSameSurvivor) {
    // Both use scheme 2, so only the role can cause a difference.
    ModelColors survivor = PrimitiveModel::Colors(2), killer = PrimitiveModel::Colors(2, ModelRole::Killer);
    EXPECT_NE(survivor.body, killer.body);
    EXPECT_GT(killer.eyes.r, 0.8f);
}

TEST(PrimitiveModel, BuildsNamedPartsWithTheirOwnMaterials) {
    World world;
    GameObject* holder = world.CreateObject("Character");
    // Set before building, because the parts are expected to take their parent's layer.
    holder->layer = 5;
    GameObject* a = PrimitiveModel::BuildCharacter(world, &holder->transform(), 0);
    GameObject* b = PrimitiveModel::BuildCharacter(world, nullptr, 1, ModelRole::Killer);
    for (const char* part : {"Body", "Head", "EyeL", "EyeR", "Accent"}) {
        Transform* t = a->transform().Find(part);
        ASSERT_TRUE(t) << part;
        EXPECT_EQ(t->gameObject().layer, 5) << part;
        EXPECT_TRUE(t->gameObject().GetComponent<MeshRenderer>()->mesh()) << part;
    }
    EXPECT_TRUE(b->transform().Find("HornL"));
    EXPECT_FALSE(a->transform().Find("HornL"));

    // One character fading leaves the other as it was.
    std::vector<MeshRenderer*> partsA, partsB;
    a->GetComponentsInChildren(partsA);
    b->GetComponentsInChildren(partsB);
    // If the characters shared a material, the zero alpha written here would show up in the second
    // one's parts.
    for (MeshRenderer* r : partsA) r->material().SetColor({1, 1, 1, 0});
    for (MeshRenderer* r : partsB) EXPECT_EQ(r->sharedMaterial()->color().a, 1);
    // The head sits above the body, the feet at the origin.
    EXPECT_GT(a->transform().Find("Head")->position().y, a->transform().Find("Body")->position().y);
}

}  // namespace
