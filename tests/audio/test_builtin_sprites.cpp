/*
 * Checks the pictures that the engine draws in code, comparing what the sprite library holds with
 * a fixed list of names, with fresh drawings and with colours sampled at chosen points. The
 * fixture has the sprites generated once for its suite, and its tests then read the shared library
 * through one look-up helper. The parameterised suite derives from that fixture, so it inherits
 * both the generation and the helper. The last test works on the same library without the fixture,
 * swapping in its own painter to watch when pictures are asked for.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/render/BuiltinSprites.h"

namespace {
using engine::Image;

class BuiltinSprites : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::GenerateBuiltinSprites(); }
    // A missing name records a failure but does not stop the test. The caller then gets a shared
    // empty image, static so that the returned reference stays valid.
    static const Image& Get(const std::string& name) {
        const engine::Sprite* sprite = engine::SpriteLibrary::Get().Find(name);
        EXPECT_NE(sprite, nullptr) << name;
        static const Image none;
        return sprite ? *sprite->image : none;
    }
};

bool HasVisiblePixels(const Image& image) {
    // Pixels are four bytes, red, green, blue, alpha, so starting at 3 and stepping by 4 visits
    // the alpha bytes alone.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] > 0) return true;
    return false;
}

std::vector<std::string> ExpectedNames() {
    std::vector<std::string> names = {
        "Prop/Epinephrine", "Prop/Shield", "Prop/Trap", "Prop/SetTrap", "Prop/Radar", "Prop/InvisibleCloak",
        "UI/Button", "UI/ButtonRound", "UI/Panel", "UI/Ring", "UI/Circle",
        "Joystick/Base", "Joystick/Ring", "Joystick/Knob",
        "HUD/SurvivorAlive", "HUD/SurvivorCaught", "HUD/SwitchNeeded", "HUD/SwitchDone",
        "HUD/Exclamation", "HUD/Question", "HUD/EdgeMarker", "Icon/Coin", "Icon/Gem",
        "Icon/Play", "Icon/Gear", "Icon/Upgrade", "Icon/Chest", "Icon/Shirt", "Icon/Video", "Icon/Hand",
        "Icon/Check", "Icon/Cross", "UI/Vignette"};
    for (const char* code : {"GB", "US", "IN", "FR", "KR", "CA", "BR", "IT", "RU", "VN", "JP", "AU",
                             "CN", "ES", "DE", "PH", "SA", "MX", "MY", "TR", "ID", "PT", "TH", "NL"})
        names.push_back(std::string("Flag/") + code);
    // Flags are listed a second time under their numbered names, so a country contributes two
    // entries, such as "Flag/GB" and "Flag/0".
    for (int i = 0; i < engine::kCountryFlagCount; ++i) names.push_back(engine::FlagSpriteName(i));
    return names;
}

TEST_F(BuiltinSprites, EveryExpectedSpriteIsAPicture) {
    const std::vector<std::string> names = ExpectedNames();
    for (const std::string& name : names) {
        const Image& image = Get(name);
        EXPECT_FALSE(image.empty()) << name;
        EXPECT_EQ(image.rgba.size(), std::size_t(image.width) * image.height * 4) << name;
        EXPECT_TRUE(HasVisiblePixels(image)) << name << " is blank";
    }
    // Comparing as sets ignores order but fails in both directions: a sprite added to the engine's
    // list must be added to ExpectedNames() too.
    const std::set<std::string> expected(names.begin(), names.end());
    const auto& listed = engine::BuiltinSpriteNames();
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), expected);
}

TEST_F(BuiltinSprites, DrawingAgainGivesTheSamePixels) {
    for (const std::string& name : engine::BuiltinSpriteNames()) {
        // This draws straight from the name, bypassing the copy stored in the library, so any
        // variation between two drawings shows up.
        const Image fresh = engine::DrawBuiltinSprite(name);
        EXPECT_EQ(fresh.rgba, Get(name).rgba) << name;
    }
    EXPECT_TRUE(engine::DrawBuiltinSprite("Flag/XX").empty());
}

TEST_F(BuiltinSprites, EachCountryHasItsOwnFlagUnderBothNames) {
    std::set<std::vector<std::uint8_t>> distinct;
    // Identical pixel buffers collapse into one set entry, so two countries sharing a picture
    // would make the count fall short.
    for (int i = 0; i < engine::kCountryFlagCount; ++i) distinct.insert(Get(engine::FlagSpriteName(i)).rgba);
    EXPECT_EQ(int(distinct.size()), engine::kCountryFlagCount);
    // The number is the position in the code list of ExpectedNames(), counted from 0: GB is 0, CN
    // is 12 and NL, the last, is 23.
    EXPECT_EQ(Get("Flag/12").rgba, Get("Flag/CN").rgba);
    EXPECT_EQ(Get("Flag/0").rgba, Get("Flag/GB").rgba);
    EXPECT_EQ(Get("Flag/23").rgba, Get("Flag/NL").rgba);
    EXPECT_EQ(engine::FlagSpriteName(24), "");  // "no country" has no flag
    EXPECT_EQ(engine::FlagSpriteName(-1), "");
}

TEST_F(BuiltinSprites, FlagsFillTheirWholeRectangle) {
    for (int i = 0; i < engine::kCountryFlagCount; ++i) {
        const Image& flag = Get(engine::FlagSpriteName(i));
        int holes = 0;
        // The comparison adds 1 for each pixel that is not fully opaque, so even a
        // half-transparent edge counts as a hole.
        for (std::size_t p = 3; p < flag.rgba.size(); p += 4) holes += flag.rgba[p] != 255;
        EXPECT_EQ(holes, 0) << engine::FlagSpriteName(i);
    }
}

// One point on a flag and its expected 0xRRGGBB colour. Fractions keep the probes independent of
// the picture's size; they must stay below 1 to land inside it.
struct ColourProbe {
    const char* sprite;
    float x, y;  // fraction of the width and height
    unsigned rgb;
};

class FlagColours : public BuiltinSprites, public ::testing::WithParamInterface<ColourProbe> {};

TEST_P(FlagColours, ShowTheirColoursInTheRightPlaces) {
    const ColourProbe& c = GetParam();
    const Image& image = Get(c.sprite);
    ASSERT_FALSE(image.empty());
    const std::uint8_t* px = image.At(int(c.x * image.width), int(c.y * image.height));
    // For example, 0x0055A4 splits into 0, 85 and 164; each channel may then differ by up to 2.
    const int want[3] = {int(c.rgb >> 16), int((c.rgb >> 8) & 0xFF), int(c.rgb & 0xFF)};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(px[i], want[i], 2) << c.sprite << " channel " << i;
}

// Some points sit close to a border: the blue field of the US flag covers 7 of 13 stripes, about
// 0.538 of the height, so 0.52 is still inside it.
INSTANTIATE_TEST_SUITE_P(
    Probes, FlagColours,
    ::testing::Values(ColourProbe{"Flag/FR", 0.1f, 0.5f, 0x0055A4}, ColourProbe{"Flag/FR", 0.9f, 0.5f, 0xEF4135},
                      ColourProbe{"Flag/DE", 0.5f, 0.1f, 0x000000}, ColourProbe{"Flag/DE", 0.5f, 0.9f, 0xFFCE00},
                      ColourProbe{"Flag/JP", 0.5f, 0.5f, 0xBC002D}, ColourProbe{"Flag/JP", 0.05f, 0.05f, 0xFFFFFF},
                      ColourProbe{"Flag/ID", 0.5f, 0.2f, 0xFF0000}, ColourProbe{"Flag/ID", 0.5f, 0.8f, 0xFFFFFF},
                      ColourProbe{"Flag/NL", 0.5f, 0.1f, 0xAE1C28}, ColourProbe{"Flag/NL", 0.5f, 0.9f, 0x21468B},
                      ColourProbe{"Flag/CN", 0.9f, 0.9f, 0xEE1C25}, ColourProbe{"Flag/CN", 5 / 30.0f, 5 / 20.0f, 0xFFFF00},
                      ColourProbe{"Flag/US", 0.9f, 0.02f, 0xB22234}, ColourProbe{"Flag/US", 0.01f, 0.52f, 0x3C3B6E},
                      ColourProbe{"Flag/CA", 0.1f, 0.5f, 0xD52B1E}, ColourProbe{"Flag/CA", 0.3f, 0.1f, 0xFFFFFF}));

TEST_F(BuiltinSprites, InterfacePiecesAreWhiteForTinting) {
    for (const char* name : {"UI/Button", "UI/ButtonRound", "UI/Panel", "UI/Circle"}) {
        const Image& image = Get(name);
        const std::uint8_t* centre = image.At(image.width / 2, image.height / 3);
        EXPECT_EQ(centre[0], 255) << name;
        EXPECT_EQ(centre[1], 255) << name;
        EXPECT_EQ(centre[2], 255) << name;
        EXPECT_EQ(centre[3], 255) << name;
        EXPECT_EQ(image.At(0, 0)[3], 0) << name << ": corners are rounded off";
    }
    const Image& ring = Get("UI/Ring");
    EXPECT_EQ(ring.At(ring.width / 2, ring.height / 2)[3], 0) << "a ring is open in the middle";
    // Four rows below the top edge the probe meets the band of the ring itself, which must be
    // opaque.
    EXPECT_EQ(ring.At(ring.width / 2, 4)[3], 255);
}

}  // namespace

// Pictures are drawn on first look-up only, once each; a name the painter does not know stays
// missing (and is asked again, since a later painter may know it).
TEST(SpriteLibraryPainter, PaintsANameOnItsFirstLookUpAndKeepsIt) {
    engine::SpriteLibrary& library = engine::SpriteLibrary::Get();
    std::vector<std::string> asked;
    // The painter keeps a reference to the local `asked`, so it must not be called once this test
    // has returned.
    library.SetPainter([&asked](const std::string& name) {
        asked.push_back(name);
        return name == "Test/Lazy" ? Image(4, 2) : Image();
    });
    // Read before the first look-up, because the painting that should raise it happens inside
    // Find().
    const std::uint64_t before = library.revision();
    const engine::Sprite* first = library.Find("Test/Lazy");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 4);
    EXPECT_EQ(first->height, 2);
    EXPECT_GT(library.revision(), before) << "the renderer must learn of the new picture";
    EXPECT_EQ(library.Find("Test/Lazy"), first);
    EXPECT_EQ(library.Find("Test/Unknown"), nullptr);
    EXPECT_EQ(library.Find("Test/Unknown"), nullptr);
    // "Test/Lazy" was looked up twice but asked for once, while the empty image for "Test/Unknown"
    // was not kept, so both of its look-ups reached the painter.
    EXPECT_EQ(asked, (std::vector<std::string>{"Test/Lazy", "Test/Unknown", "Test/Unknown"}));

    engine::PaintBuiltinSpritesOnDemand();
    EXPECT_EQ(library.Find("Test/Unknown"), nullptr);
    const engine::Sprite* coin = library.Find("Icon/Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->image->rgba, engine::DrawBuiltinSprite("Icon/Coin").rgba);
}
