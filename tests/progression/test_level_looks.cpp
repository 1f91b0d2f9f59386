// The level looks: the entry a level wears, and what it puts on the shared wall and ground
// materials.
#include <gtest/gtest.h>

#include <limits>

#include "platform/render/Material.h"
#include "progression/levels/MatProperty.h"

namespace {

// Puts the shade in a different channel for each colour, red for ground, green for down and blue
// for top, and ten times the shade in _TopY, so a value written to the wrong property shows up.
MatProperty::Datas Look(float shade) {
    MatProperty::Datas d;
    d._GroundColor = {shade, 0, 0, 1};
    d._DownColor = {0, shade, 0, 1};
    d._TopColor = {0, 0, shade, 1};
    d._TopY = shade * 10;
    d.Smmthness = shade;
    return d;
}

}  // namespace

TEST(LevelLooks, ALevelWearsEntryLevelPlusOneModTheCount) {
    MatProperty looks;
    looks.wallMat = "TestWall";
    looks.groundMat = "TestGround";
    EXPECT_EQ(looks.ForLevel(1), nullptr) << "no entries, no look";
    looks.matList = {Look(0.1f), Look(0.2f), Look(0.3f)};
    struct Case {
        int level;
        // With three entries, level 1 gives (1 + 1) mod 3 = 2, the third entry with shade 0.3, and
        // level 2 wraps round to the first.
        float shade;
    } cases[] = {{1, 0.3f}, {2, 0.1f}, {3, 0.2f}, {5, 0.1f}, {0, 0.2f},
                 // The largest stored level: 2^31 mod 3 is 2, with no overflow on the way.
                 {std::numeric_limits<int>::max(), 0.3f}};
    for (const Case& c : cases) {
        looks.Apply(*looks.ForLevel(c.level));
        // Fetched by name after the look was applied, so the test sees what any other user of the
        // shared material would.
        const auto wall = engine::SharedMaterial("TestWall");
        EXPECT_FLOAT_EQ(engine::SharedMaterial("TestGround")->GetColor("_BaseColor").r, c.shade) << "level " << c.level;
        EXPECT_FLOAT_EQ(wall->GetColor("_DownColor").g, c.shade) << "level " << c.level;
        EXPECT_FLOAT_EQ(wall->GetColor("_TopColor").b, c.shade) << "level " << c.level;
        EXPECT_FLOAT_EQ(wall->GetFloat("_TopY"), c.shade * 10) << "level " << c.level;
        EXPECT_FLOAT_EQ(wall->GetFloat("Smmthness"), c.shade) << "level " << c.level;
    }
}

TEST(LevelLooks, TheDesignToolsCaptureAndReapplyTheMaterials) {
    MatProperty looks;
    looks.wallMat = "ToolWall";
    looks.groundMat = "ToolGround";
    looks.Apply(Look(0.4f));
    looks.AddMatProperty();
    ASSERT_EQ(looks.matList.size(), 1u);
    EXPECT_FLOAT_EQ(looks.matList[0]._GroundColor.r, 0.4f);
    looks.Apply(Look(0.6f));
    looks.index = 7;  // clamped to the last entry
    looks.UpdateMatProperty();
    EXPECT_EQ(looks.index, 0);
    EXPECT_FLOAT_EQ(looks.matList[0]._TopY, 6);
    // Overwrites the materials first, so the 0.6 checked below can come only from the stored
    // entry.
    looks.Apply(Look(0.1f));
    looks.UseMatProperty();
    EXPECT_FLOAT_EQ(engine::SharedMaterial("ToolWall")->GetColor("_DownColor").g, 0.6f);
}
