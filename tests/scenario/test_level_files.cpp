// The level files: bad data stops with an error naming the file, the place and the field;
// the shipped levels have what the game needs; the committed scenes match their maps.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/HeadlessMatch.h"
#include "progression/levels/LevelMapParser.h"
#include "progression/levels/LevelMapSceneBuilder.h"

namespace {

// A small good level; the cases below change one thing each.
const std::string kHeader = "name: Test\nkiller: yes\ndoor A: a\n";
const std::string kMap =
    "map:\n"
    "#######\n"
    "#@.a.&#\n"
    "#.....#\n"
    "###A###\n";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function that
    // returns a value. On a miss the text comes back unchanged.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// `what` also becomes the test's name, so it has to stay distinct after its punctuation is turned
// into underscores.
struct BadFile {
    const char* what;
    std::string text;
    const char* error;
};

class BadLevelFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadLevelFile, StopsWithItsError) {
    const LevelMapParse parsed = ParseLevelMap("levels/test.txt", GetParam().text);
    // Has to be fatal: the next line dereferences the error, which a successful parse does not
    // carry.
    ASSERT_FALSE(parsed.ok());
    // Compares the whole message, so a change of wording, position or field name in the parser has
    // to be made here too.
    EXPECT_EQ(parsed.error->ToString(), GetParam().error);
}

// Must stay below kHeader and kMap: globals in one source file are initialised in the order they
// are defined, and this one is built from both.
const std::string kGood = kHeader + kMap;

INSTANTIATE_TEST_SUITE_P(
    Levels, BadLevelFile,
    ::testing::Values(
        BadFile{"unknown cell", Replace(kGood, "#@.a", "#@~a"),
                "levels/test.txt: line 6, column 3: unknown map character '~'"},
        BadFile{"tab in the map", Replace(kGood, "#@.a", "#@\ta"),
                "levels/test.txt: line 6, column 3: unknown map character '\\t'"},
        BadFile{"bad number", Replace(kGood, "door A", "show-time: soon\ndoor A"),
                "levels/test.txt: line 3: show-time: expected seconds above 0 and at most 60, got 'soon'"},
        BadFile{"number out of range", Replace(kGood, "door A", "attack-angle: 200\ndoor A"),
                "levels/test.txt: line 3: attack-angle: expected degrees above 0 and at most 180, got '200'"},
        BadFile{"show-time not a number", Replace(kGood, "door A", "show-time: nan\ndoor A"),
                "levels/test.txt: line 3: show-time: expected seconds above 0 and at most 60, got 'nan'"},
        BadFile{"name not UTF-8", Replace(kGood, "name: Test", "name: 夜T\xffst"),
                "levels/test.txt: line 1, column 9: not UTF-8 text (byte 0xff)"},
        BadFile{"control bytes in a value", Replace(kGood, "killer: yes", "killer: \x1b[2J"),
                "levels/test.txt: line 2: killer: expected yes or no, got '\\x1b[2J'"},
        BadFile{"unknown key", Replace(kGood, "door A", "speed: 3\ndoor A"),
                "levels/test.txt: line 3: speed: unknown header key"},
        BadFile{"key twice", Replace(kGood, "door A", "name: Again\ndoor A"),
                "levels/test.txt: line 3: name: given twice"},
        BadFile{"no colon", Replace(kGood, "killer: yes", "killer yes"),
                "levels/test.txt: line 2: expected 'key: value', got 'killer yes'"},
        BadFile{"missing key", Replace(kGood, "killer: yes\n", ""), "levels/test.txt: killer: missing (yes or no)"},
        BadFile{"no map", kHeader, "levels/test.txt: map: missing (a line 'map:' followed by the map)"},
        BadFile{"no player", Replace(kGood, "#@.a", "#..a"), "levels/test.txt: map: no player '@'"},
        BadFile{"two players", Replace(kGood, "#@.a.&#", "#@.a@&#"),
                "levels/test.txt: line 6, column 5: a second player '@'"},
        BadFile{"open floor", Replace(kGood, "#@.a.&#", "#@.a.&."),
                "levels/test.txt: line 6, column 7: floor open to the outside: close the level with walls"},
        BadFile{"door inside the level", Replace(Replace(kGood, "###A###", "#######"), "#.....#", "#..A..#"),
                "levels/test.txt: line 7, column 4: door A must sit in the outer wall: floor on one side, "
                "nothing on the other, walls at both ends"},
        BadFile{"door without its line", Replace(kGood, "door A: a\n", ""),
                "levels/test.txt: line 7, column 4: door A has no 'door A:' line naming the switch group that "
                "opens it"},
        BadFile{"door opened by a missing group", Replace(kGood, "door A: a", "door A: b"),
                "levels/test.txt: line 3: door A: no switch of group 'b' on the map"},
        BadFile{"line for a missing door", Replace(kGood, "door A: a", "door A: a\ndoor B: a"),
                "levels/test.txt: line 4: door B: no door 'B' on the map"},
        BadFile{"group that opens nothing", Replace(kGood, "#@.a.&#", "#@.ab&#"),
                "levels/test.txt: line 6, column 5: switch group 'b' opens no door"},
        BadFile{"window in the open", Replace(kGood, "#@.a", "#@=a"),
                "levels/test.txt: line 6, column 3: a window needs floor on two opposite sides and wall on the "
                "other two"},
        BadFile{"killer but no AI", Replace(kGood, "#@.a.&#", "#@.a..#"),
                "levels/test.txt: map: a level with a killer needs at least one AI character ('&' or '%')"},
        BadFile{"side without a killer", Replace(kGood, "killer: yes", "killer: no\nside: player"),
                "levels/test.txt: line 3: side: a level without a killer has no side to force"},
        BadFile{"too few start points", Replace(kGood, "#.....#", "#..?..#"),
                "levels/test.txt: map: random start points '?': 1 for 2 characters"},
        BadFile{"script for nobody", Replace(kGood, "door A", "script: AIMoveToTarget AI7 1\ndoor A"),
                "levels/test.txt: line 3: script: no character 'AI7' (Player, AI1, AI2, ...)"},
        BadFile{"script to a missing point", Replace(kGood, "door A", "script: AIMoveToTarget AI1 4\ndoor A"),
                "levels/test.txt: line 3: script: no point '4' (1 to 9) on the map"}),
    [](const ::testing::TestParamInfo<BadFile>& p) {
        std::string name = p.param.what;
        // GoogleTest accepts only letters, digits and underscores here, so "name not UTF-8"
        // becomes "name_not_UTF_8". The cast below is needed because isalnum is undefined for
        // negative char values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(LevelFile, GoodFileReadsIntoItsDefinition) {
    const LevelMapParse parsed = ParseLevelMap(
        "levels/test.txt", Replace(kGood, "door A", "side: ai\nai-models: 2 -1\nview-length: 6.5\ndoor A"));
    // The streamed message is evaluated only when the check fails, so the error is not
    // dereferenced after a good parse.
    ASSERT_TRUE(parsed.ok()) << parsed.error->ToString();
    const LevelMapDefinition& def = parsed.definition;
    EXPECT_EQ(def.side, LevelSide::AI);
    EXPECT_EQ(def.tuning.aiModels, (std::vector<int>{2, -1}));
    EXPECT_FLOAT_EQ(def.tuning.viewLength, 6.5f);
    // Fatal, as are the door count's check below, so that the indexing after it cannot run past
    // the end.
    ASSERT_EQ(def.characters.size(), 2u);
    EXPECT_EQ(def.characters[0].name, "Player");
    EXPECT_EQ(def.characters[1].name, "AI1");
    ASSERT_EQ(def.doors.size(), 1u);
    // The door sits in the bottom wall: it leads out along +x, towards the camera.
    EXPECT_EQ(def.doors[0].outRow, 1);
    EXPECT_EQ(def.doors[0].outColumn, 0);
    // The map is centred on the origin: row 1, column 1 of a 4 × 7 map.
    const engine::Vector3 player = levelmap::CellPosition(def, def.characters[0].cell);
    // Rows run along x and columns along z, one unit per cell. The middle of 4 rows is 1.5 and of
    // 7 columns is 3, so row 1, column 1 gives x = 1 - 1.5 = -0.5 and z = 1 - 3 = -2.
    EXPECT_FLOAT_EQ(player.x, -0.5f);
    EXPECT_FLOAT_EQ(player.z, -2.0f);
}

// Default stream formatting keeps six significant digits and would write 1000000 as 1e+06, so the
// test looks for the full digits and for the absence of the exponent.
TEST(LevelFile, LargeWholeNumbersReachTheSceneInFull) {
    const LevelMapParse parsed =
        ParseLevelMap("levels/test.txt", Replace(kGood, "door A", "ai-models: 1000000\ndoor A"));
    ASSERT_TRUE(parsed.ok()) << parsed.error->ToString();
    const std::string scene = BuildLevelSceneJson(parsed.definition);
    EXPECT_NE(scene.find("1000000"), std::string::npos);
    EXPECT_EQ(scene.find("e+06"), std::string::npos);
}

// The path is given without ".txt", and the error repeats it exactly as it was passed.
TEST(LevelFile, MissingFileNamesItself) {
    const LevelMapParse parsed = LoadLevelMap("levels/no_such_level");
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error->ToString(), "levels/no_such_level: no such level file under the assets folder");
}

// ---- the shipped levels ----

LevelMapDefinition Shipped(int n) {
    // A failed load is reported but does not stop the caller, which then goes on with whatever
    // definition the parse holds.
    LevelMapParse parsed = LoadLevelMap("levels/level" + std::to_string(n));
    EXPECT_TRUE(parsed.ok()) << parsed.error->ToString();
    return parsed.definition;
}

// Counts upwards from level 1 and stops at the first number that does not load, whether the file
// is absent or does not parse. Levels after a gap are not counted.
int ShippedCount() {
    int n = 0;
    while (LoadLevelMap("levels/level" + std::to_string(n + 1)).ok()) ++n;
    return n;
}

// Five characters fill the matchmaking screen's five slots.
TEST(ShippedLevels, FirstIsATutorialWithoutKillerAndTheOthersHaveFiveCharacters) {
    EXPECT_FALSE(Shipped(1).hasKiller);
    const int count = ShippedCount();
    // Guards the loop below: with a count under 2 it would check nothing and still pass.
    EXPECT_GE(count, 30);
    for (int n = 2; n <= count; ++n) {
        const LevelMapDefinition def = Shipped(n);
        EXPECT_TRUE(def.hasKiller) << n;
        EXPECT_EQ(def.characters.size(), 5u) << n;
    }
}

TEST(ShippedLevels, OneHasWindowsSharedSwitchesRandomStartsAndACaughtCharacter) {
    const LevelMapDefinition def = Shipped(4);
    EXPECT_FALSE(def.windows.empty());
    ASSERT_EQ(def.doors.size(), 2u);
    // Both doors name the same switch group, which is what makes the switches shared.
    EXPECT_EQ(def.doors[0].group, def.doors[1].group);
    // A map without any '?' also parses, as the small level above does, so this check is what
    // proves that level 4 uses random starts, with at least one point per character.
    EXPECT_GE(def.randomStarts.size(), def.characters.size());
    int caught = 0;
    for (const LevelCharacter& c : def.characters) caught += c.caughtAtStart;
    EXPECT_EQ(caught, 1);
}

// Reads from the source tree in binary mode, so line endings reach the comparison untouched. A
// file that cannot be opened gives an empty string, which the caller's loop uses as its end.
std::string FileText(const std::string& path) {
    std::ifstream in(std::string(NC_SOURCE_ASSET_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A map edited without running `make levels` would play its old scene.
TEST(ShippedLevels, CommittedScenesMatchTheirMaps) {
    int levels = 0;
    // Walks the raw map files instead of using ShippedCount, so a map that exists but does not
    // parse is still visited and reported by Shipped.
    for (int n = 1; !FileText("levels/level" + std::to_string(n) + ".txt").empty(); ++n) {
        levels = n;
        EXPECT_EQ(FileText("scenes/level" + std::to_string(n) + ".json"), BuildLevelSceneJson(Shipped(n)))
            << "scenes/level" << n << ".json is out of date: run `make levels`";
    }
    // With a wrong asset folder the loop would end at once without comparing a single scene; this
    // minimum makes that fail.
    EXPECT_GE(levels, 30);
    EXPECT_EQ(FileText("scenes/scenes.json"), BuildSceneListJson(levels));
}

// Levels below `scenes` play the scene of their own number; later ones repeat scenes 4 to `scenes`
// - 1, leaving the first three out of the cycle.
TEST(LevelScenes, LaterLevelNumbersCycleFromSceneFour) {
    struct Case {
        int level, scenes, scene;
    };
    // With 31 scenes the cycle is scenes 4 to 30, 27 long: level 57 is 53 past level 4, 53 % 27 =
    // 26, so scene 30, and level 58 wraps to scene 4. With 5 scenes the cycle is scene 4 alone.
    for (const Case c : {Case{1, 5, 1}, Case{3, 5, 3}, Case{4, 5, 4}, Case{5, 5, 4}, Case{9, 5, 4}, Case{30, 31, 30},
                         Case{31, 31, 4}, Case{57, 31, 30}, Case{58, 31, 4}})
        EXPECT_EQ(HeadlessMatch::SceneForLevel(c.level, c.scenes), c.scene) << "level " << c.level;
}

}  // namespace
