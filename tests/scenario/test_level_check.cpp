// The level check, over every shipped map: each one reads; on the walkable surface the
// characters walk on, a survivor can walk from every start point to every switch, caught
// team mate, coin and exit, and the killer to every switch and start; every window joins two
// walkable sides for survivors only; the first AI character (the killer-to-be) stands at the
// start; no two levels share a layout or a name. A failure names the level file and the
// line and column of the cell at fault.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ScenarioFixture.h"
#include "platform/navigation/NavSurface.h"
#include "platform/navigation/NavigationSystem.h"
#include "progression/levels/LevelMapParser.h"
#include "progression/levels/LevelMapSceneBuilder.h"

namespace {

constexpr int kSurvivorMask = HumanBase::kSurvivorAreaMask;
constexpr int kKillerMask = kSurvivorMask & ~(1 << engine::kNavAreaWindow);
// A path ends this close to its goal when the goal was reached (flat distance, units).
constexpr float kReachTolerance = 0.5f;
// Through a window the two sides are two cells apart; the way round is always longer.
constexpr float kWindowJump = 3.0f;

std::string FileText(const std::string& path) {
    std::ifstream in(std::string(NC_SOURCE_ASSET_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int ShippedLevelCount() {
    int n = 0;
    while (std::filesystem::exists(std::string(NC_SOURCE_ASSET_DIR) + "/levels/level" + std::to_string(n + 1) + ".txt"))
        ++n;
    return n;
}

// Names cells as the designer sees them in the file: "line 14, column 9".
class MapPlaces {
public:
    explicit MapPlaces(const std::string& text) {
        std::istringstream lines(text);
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number)
            if (line == "map:") firstMapLine_ = number + 1;
    }
    std::string Name(LevelCell cell) const {
        return "line " + std::to_string(firstMapLine_ + cell.row) + ", column " + std::to_string(cell.column + 1);
    }

private:
    int firstMapLine_ = 0;
};

struct Place {
    std::string what;  // "switch 'a'", "start point", ...
    LevelCell cell;
};

float Flat(engine::Vector3 a, engine::Vector3 b) { return engine::Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

bool Reaches(const engine::NavSurface& surface, engine::Vector3 from, engine::Vector3 to, int mask,
             float* length = nullptr) {
    engine::NavPath path;
    if (surface.CalculatePath(from, to, mask, path) != engine::NavPathStatus::Complete || path.cornerCount == 0)
        return false;
    if (length) *length = path.Length();
    return Flat(path.corners[static_cast<std::size_t>(path.cornerCount - 1)], to) <= kReachTolerance;
}

std::vector<Place> StartPoints(const LevelMapDefinition& def) {
    std::vector<Place> starts;
    for (const LevelCharacter& c : def.characters)
        if (!c.caughtAtStart) starts.push_back({c.name + "'s start", c.cell});
    for (const LevelCell& cell : def.randomStarts) starts.push_back({"random start point", cell});
    return starts;
}

std::vector<Place> SwitchesAndCaughtTeamMates(const LevelMapDefinition& def) {
    std::vector<Place> goals;
    for (const LevelSwitchGroup& g : def.groups)
        for (const LevelCell& cell : g.switches) goals.push_back({std::string("switch '") + g.letter + "'", cell});
    for (const LevelCharacter& c : def.characters)
        if (c.caughtAtStart) goals.push_back({"caught " + c.name, c.cell});
    return goals;
}

std::vector<Place> Coins(const LevelMapDefinition& def) {
    std::vector<Place> coins;
    for (const LevelCell& cell : def.coins) coins.push_back({"coin", cell});
    return coins;
}

std::vector<Place> Exits(const LevelMapDefinition& def) {
    std::vector<Place> exits;
    for (const LevelDoor& d : def.doors)
        for (const LevelCell& cell : d.cells) exits.push_back({std::string("exit '") + d.letter + "'", cell});
    return exits;
}

class LevelCheck : public ScenarioTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        const int n = GetParam();
        file_ = "levels/level" + std::to_string(n) + ".txt";
        LevelMapParse parsed = LoadLevelMap("levels/level" + std::to_string(n));
        ASSERT_TRUE(parsed.ok()) << parsed.error->ToString();
        def_ = parsed.definition;
        places_ = std::make_unique<MapPlaces>(FileText(file_));
        match_ = std::make_unique<ScenarioMatch>(1);
        ASSERT_TRUE(match_->LoadLevel(n));
        surface_ = match_->match->navigation().surface();
        ASSERT_NE(surface_, nullptr) << file_ << ": no walkable surface";
    }

    engine::Vector3 At(LevelCell cell) const { return levelmap::CellPosition(def_, cell); }
    std::string Where(const Place& p) const { return file_ + ": " + places_->Name(p.cell) + ": " + p.what; }

    // Every goal from every start, on the surface as it is now (doors closed or open).
    void ExpectReachable(const std::vector<Place>& goals) const {
        for (const Place& start : StartPoints(def_))
            for (const Place& goal : goals)
                EXPECT_TRUE(Reaches(*surface_, At(start.cell), At(goal.cell), kSurvivorMask))
                    << Where(goal) << " cannot be reached by a survivor from the " << start.what << " at "
                    << places_->Name(start.cell);
    }

    std::string file_;
    LevelMapDefinition def_;
    std::unique_ptr<MapPlaces> places_;
    std::unique_ptr<ScenarioMatch> match_;
    engine::NavSurface* surface_ = nullptr;
};

TEST_P(LevelCheck, EverySwitchCaughtTeamMateAndCoinIsReachableFromEveryStart) {
    std::vector<Place> goals = SwitchesAndCaughtTeamMates(def_);
    const std::vector<Place> coins = Coins(def_);
    goals.insert(goals.end(), coins.begin(), coins.end());
    ExpectReachable(goals);
}

// No switch and no survivor's start is a safe haven behind windows alone: the killer, who
// cannot take windows, walks to each of them from wherever it may start.
TEST_P(LevelCheck, TheKillerCanWalkToEverySwitchAndEveryStart) {
    if (!def_.hasKiller) return;
    std::vector<Place> goals = SwitchesAndCaughtTeamMates(def_);
    const std::vector<Place> starts = StartPoints(def_);
    goals.insert(goals.end(), starts.begin(), starts.end());
    for (const Place& start : starts)
        for (const Place& goal : goals)
            EXPECT_TRUE(Reaches(*surface_, At(start.cell), At(goal.cell), kKillerMask))
                << Where(goal) << " cannot be reached by the killer from the " << start.what << " at "
                << places_->Name(start.cell);
}

TEST_P(LevelCheck, EveryExitIsReachableFromEveryStartOnceTheDoorsOpen) {
    surface_->OpenAllDoors();
    ExpectReachable(Exits(def_));
}

TEST_P(LevelCheck, EveryWindowJoinsTwoWalkableSidesForSurvivorsOnly) {
    for (const LevelWindow& w : def_.windows) {
        const LevelCell a = w.crossesRows ? LevelCell{w.cell.row - 1, w.cell.column} : LevelCell{w.cell.row, w.cell.column - 1};
        const LevelCell b = w.crossesRows ? LevelCell{w.cell.row + 1, w.cell.column} : LevelCell{w.cell.row, w.cell.column + 1};
        const Place window{"window", w.cell};
        for (const LevelCell side : {a, b}) {
            engine::NavHit hit;
            EXPECT_TRUE(surface_->SamplePosition(At(side), hit, kReachTolerance, kSurvivorMask) &&
                        Flat(hit.position, At(side)) <= kReachTolerance)
                << Where(window) << ": no walkable floor at its side, " << places_->Name(side);
        }
        float through = 0;
        EXPECT_TRUE(Reaches(*surface_, At(a), At(b), kSurvivorMask, &through) && through <= kWindowJump)
            << Where(window) << ": a survivor cannot jump through it (path " << through << " units)";
        float round = 0;
        EXPECT_FALSE(Reaches(*surface_, At(a), At(b), kKillerMask, &round) && round <= kWindowJump)
            << Where(window) << ": the killer can pass through it";
    }
}

// When the draw gives the killer to the AI, the first AI character in reading order becomes
// it, caught or not: a map whose first AI lies caught from the start would hand the match a
// killer lying on the floor.
TEST_P(LevelCheck, TheFirstAICharacterStandsAtTheStart) {
    if (!def_.hasKiller || def_.aiCount() == 0) return;
    const LevelCharacter& first = def_.characters[1];
    EXPECT_FALSE(first.caughtAtStart) << Where({first.name, first.cell})
                                      << " may become the killer but lies caught from the start: put a '&' first";
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelCheck, ::testing::Range(1, ShippedLevelCount() + 1),
                         [](const ::testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); });

// The layout of a map: walls, windows, doors and floor; what stands on the floor is not layout.
std::vector<std::string> Layout(const LevelMapDefinition& def) {
    std::vector<std::string> layout = def.cells;
    for (std::string& row : layout)
        for (char& c : row)
            if (c != '#' && c != '=' && c != ' ') c = std::isupper(static_cast<unsigned char>(c)) ? 'D' : '.';
    return layout;
}

std::vector<std::string> MirroredLeftRight(std::vector<std::string> layout) {
    for (std::string& row : layout) std::reverse(row.begin(), row.end());
    return layout;
}

std::vector<std::string> MirroredTopBottom(std::vector<std::string> layout) {
    std::reverse(layout.begin(), layout.end());
    return layout;
}

TEST(LevelLayouts, NoTwoLevelsShareALayoutOrAName) {
    const int count = ShippedLevelCount();
    std::vector<LevelMapDefinition> defs;
    for (int n = 1; n <= count; ++n) {
        LevelMapParse parsed = LoadLevelMap("levels/level" + std::to_string(n));
        ASSERT_TRUE(parsed.ok()) << parsed.error->ToString();
        defs.push_back(parsed.definition);
    }
    for (std::size_t i = 0; i < defs.size(); ++i)
        for (std::size_t j = i + 1; j < defs.size(); ++j) {
            const std::vector<std::string> a = Layout(defs[i]), b = Layout(defs[j]);
            const bool same = a == b || a == MirroredLeftRight(b) || a == MirroredTopBottom(b) ||
                              a == MirroredLeftRight(MirroredTopBottom(b));
            EXPECT_FALSE(same) << defs[j].file << " has the layout of " << defs[i].file << " (or its mirror image)";
            EXPECT_NE(defs[i].name, defs[j].name) << defs[i].file << " and " << defs[j].file << " share their name";
        }
}

// Each map opens with a comment saying what the level is about, for the next designer.
TEST(LevelLayouts, EveryMapOpensWithAComment) {
    for (int n = 1; n <= ShippedLevelCount(); ++n) {
        const std::string text = FileText("levels/level" + std::to_string(n) + ".txt");
        EXPECT_EQ(text.rfind("# ", 0), 0u) << "levels/level" << n << ".txt: line 1: no comment saying what the level is";
    }
}

}  // namespace
