// The map half of a level file: cells, the things on them, and the checks that join the map
// with the header (doors and their groups, forced sides, scripted pieces).
#include <algorithm>
#include <cstdio>

#include "progression/levels/LevelMapReading.h"

namespace levelmap {

// Makes a character readable in an error message: a tab as '\t', printable ASCII in quotes,
// anything else as a hex byte. The cast to unsigned char keeps a byte such as 0xc3 from being
// sign-extended and printed as 0xffffffc3.
std::string Quoted(char c) {
    if (c == '\t') return "'\\t'";
    if (c >= 32 && c < 127) return std::string("'") + c + "'";
    char text[16];
    std::snprintf(text, sizeof(text), "byte 0x%02x", static_cast<unsigned char>(c));
    return text;
}

LevelMapError CellError(const LevelMapDefinition& def, const MapLines& map, LevelCell cell, std::string message) {
    return {def.file, map.firstLine + cell.row, cell.column + 1, "", std::move(message)};
}

// Column 0 stands for the line as a whole; the key says which header entry is meant.
LevelMapError LineError(const LevelMapDefinition& def, int line, std::string key, std::string message) {
    return {def.file, line, 0, std::move(key), std::move(message)};
}

// For faults of the whole map that belong to no single cell, so line and column are both 0.
LevelMapError MapError(const LevelMapDefinition& def, std::string message) {
    return {def.file, 0, 0, "map", std::move(message)};
}

namespace {

bool IsSwitch(char c) { return c >= 'a' && c <= 'z'; }
bool IsDoor(char c) { return c >= 'A' && c <= 'Z'; }
bool IsPoint(char c) { return c >= '1' && c <= '9'; }
// A thing on the map takes the place of the '.' under it, so switches, points, characters, start
// points and coins all count as floor.
bool StandsOnFloor(char c) {
    return c == '.' || IsSwitch(c) || IsPoint(c) || c == '@' || c == '&' || c == '%' || c == '?' || c == '$';
}
// Windows and doors count as wall, so they may stand next to each other: "#==#" and "#AB#" both
// pass the checks on their neighbours.
bool IsWallLike(char c) { return c == '#' || c == '=' || IsDoor(c); }
bool IsKnown(char c) { return StandsOnFloor(c) || IsWallLike(c) || c == ' '; }

// Row and column steps to the four side neighbours: up, down, left, right.
constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// Fills the map half of the definition stage by stage and checks it against the header. It keeps
// references to all three arguments, so they must outlive Run.
class MapReader {
public:
    MapReader(LevelMapDefinition& def, const MapLines& map, const HeaderLines& header)
        : def_(def), map_(map), header_(header) {}

    // The order matters. ReadCells builds the grid that C reads; CollectThings gathers the
    // windows, switch groups, characters and points that the later checks look up. The first error
    // ends the run and leaves the definition partly filled.
    std::optional<LevelMapError> Run() {
        if (auto e = ReadCells()) return e;
        if (auto e = CheckOpenFloor()) return e;
        if (auto e = CollectThings()) return e;
        if (auto e = CheckWindows()) return e;
        if (auto e = CheckDoors()) return e;
        if (auto e = CheckCharacters()) return e;
        if (auto e = CheckGuideArrow()) return e;
        return CheckScripts();
    }

private:
    LevelMapError At(LevelCell cell, std::string message) const {
        return CellError(def_, map_, cell, std::move(message));
    }
    // Cells beyond the edge read as ' ', so the neighbour checks need no bounds tests of their
    // own.
    char C(int row, int column) const { return def_.At(row, column); }

    std::optional<LevelMapError> ReadCells() {
        if (map_.rows.empty()) return MapError(def_, "the map is empty");
        def_.rows = static_cast<int>(map_.rows.size());
        if (def_.rows > LevelMapDefinition::kMaxSize)
            return MapError(def_, std::to_string(def_.rows) + " rows; at most " +
                                      std::to_string(LevelMapDefinition::kMaxSize));
        def_.columns = 0;
        for (int r = 0; r < def_.rows; ++r) {
            std::string_view row = map_.rows[static_cast<std::size_t>(r)];
            // The position reported is the first cell over the limit.
            if (static_cast<int>(row.size()) > LevelMapDefinition::kMaxSize)
                return At({r, LevelMapDefinition::kMaxSize}, "the row is " + std::to_string(row.size()) +
                                                                 " cells long; at most " +
                                                                 std::to_string(LevelMapDefinition::kMaxSize));
            for (int c = 0; c < static_cast<int>(row.size()); ++c)
                if (!IsKnown(row[static_cast<std::size_t>(c)]))
                    return At({r, c}, "unknown map character " + Quoted(row[static_cast<std::size_t>(c)]));
            // The longest row sets the width of the map.
            def_.columns = std::max(def_.columns, static_cast<int>(row.size()));
        }
        def_.cells.clear();
        for (std::string_view row : map_.rows) {
            std::string padded(row);
            // At tests the column against the common width and not against the row's own length,
            // so every row must be padded to it. In a map 5 wide, "###" gains two blanks, which
            // read as outside.
            padded.resize(static_cast<std::size_t>(def_.columns), ' ');
            def_.cells.push_back(std::move(padded));
        }
        return std::nullopt;
    }

    // Every cell that stands on floor must be closed in by walls, windows or doors.
    std::optional<LevelMapError> CheckOpenFloor() const {
        for (int r = 0; r < def_.rows; ++r)
            for (int c = 0; c < def_.columns; ++c) {
                if (!StandsOnFloor(C(r, c))) continue;
                // Only side neighbours are tested, so walls may meet diagonally. Floor on the edge
                // of the grid fails as well, because the cell beyond it reads as ' '.
                for (const auto& s : kSteps)
                    if (C(r + s[0], c + s[1]) == ' ')
                        return At({r, c}, "floor open to the outside: close the level with walls");
            }
        return std::nullopt;
    }

    // Scans row by row from the top left, which fixes the order of AI characters, start points,
    // coins and windows. The player and the AI characters are held apart until the end so that the
    // player can go first.
    std::optional<LevelMapError> CollectThings() {
        LevelCharacter player;
        bool hasPlayer = false;
        std::vector<LevelCharacter> ais;
        for (int r = 0; r < def_.rows; ++r)
            for (int c = 0; c < def_.columns; ++c) {
                const char ch = C(r, c);
                const LevelCell cell{r, c};
                if (ch == '@') {
                    if (hasPlayer) return At(cell, "a second player '@'");
                    player = {"Player", cell, false};
                    hasPlayer = true;
                } else if (ch == '&' || ch == '%') {
                    // Names follow the reading order from AI1. Scripts refer to them, so a new AI
                    // character placed earlier on the map renumbers those after it. '%' marks one
                    // that is caught at the start.
                    ais.push_back({"AI" + std::to_string(ais.size() + 1), cell, ch == '%'});
                } else if (ch == '?') {
                    def_.randomStarts.push_back(cell);
                } else if (ch == '$') {
                    def_.coins.push_back(cell);
                } else if (IsPoint(ch)) {
                    // The digit itself is the index, so slot 0 is never set here.
                    const int n = ch - '0';
                    if (def_.hasPoint[static_cast<std::size_t>(n)]) return At(cell, "a second point " + Quoted(ch));
                    def_.hasPoint[static_cast<std::size_t>(n)] = true;
                    def_.points[static_cast<std::size_t>(n)] = cell;
                } else if (IsSwitch(ch)) {
                    // A letter may appear many times, unlike a point: each cell adds one more
                    // switch to the same group.
                    Group(ch).switches.push_back(cell);
                } else if (ch == '=') {
                    // The direction is only a placeholder until CheckWindows works it out from the
                    // neighbours.
                    def_.windows.push_back({cell, false});
                }
            }
        if (!hasPlayer) return MapError(def_, "no player '@'");
        def_.characters.clear();
        // The player comes first even when an AI character stands above it on the map.
        def_.characters.push_back(player);
        def_.characters.insert(def_.characters.end(), ais.begin(), ais.end());
        // Sorting by letter makes the order of the groups independent of where their switches
        // stand.
        std::sort(def_.groups.begin(), def_.groups.end(),
                  [](const LevelSwitchGroup& a, const LevelSwitchGroup& b) { return a.letter < b.letter; });
        return std::nullopt;
    }

    // Finds the group or creates an empty one. The reference is good only until the next group is
    // added, so callers use it at once.
    LevelSwitchGroup& Group(char letter) {
        for (LevelSwitchGroup& g : def_.groups)
            if (g.letter == letter) return g;
        def_.groups.push_back({letter, {}});
        return def_.groups.back();
    }

    // A window sits in a straight wall: floor on two opposite sides, wall on the other two.
    std::optional<LevelMapError> CheckWindows() {
        for (LevelWindow& w : def_.windows) {
            const int r = w.cell.row, c = w.cell.column;
            // For "#=#" with floor above and below, rowsFloor and columnsWall hold and crossesRows
            // becomes true. No cell is both floor and wall, so the two layouts cannot match
            // together.
            const bool rowsFloor = StandsOnFloor(C(r - 1, c)) && StandsOnFloor(C(r + 1, c));
            const bool columnsWall = IsWallLike(C(r, c - 1)) && IsWallLike(C(r, c + 1));
            const bool columnsFloor = StandsOnFloor(C(r, c - 1)) && StandsOnFloor(C(r, c + 1));
            const bool rowsWall = IsWallLike(C(r - 1, c)) && IsWallLike(C(r + 1, c));
            if (rowsFloor && columnsWall) w.crossesRows = true;
            else if (columnsFloor && rowsWall) w.crossesRows = false;
            else return At(w.cell, "a window needs floor on two opposite sides and wall on the other two");
        }
        return std::nullopt;
    }

    // Gathers the cells of each letter, then checks each door's place, then links doors to switch
    // groups. The cells arrive in reading order, so front() is the top or left end and back() the
    // bottom or right end, which PlaceDoor and FacesOut rely on.
    std::optional<LevelMapError> CheckDoors() {
        for (int r = 0; r < def_.rows; ++r)
            for (int c = 0; c < def_.columns; ++c) {
                const char ch = C(r, c);
                if (!IsDoor(ch)) continue;
                LevelDoor* door = FindDoor(ch);
                if (!door) {
                    // The group 'a' and the outward step 0, 0 are placeholders: JoinDoorsAndGroups
                    // sets the one and FacesOut the other.
                    def_.doors.push_back({ch, 'a', {}, 0, 0});
                    // The pointer is taken anew after push_back and used only for this cell, so it
                    // does not matter that the vector may move its elements.
                    door = &def_.doors.back();
                }
                door->cells.push_back({r, c});
            }
        if (def_.doors.empty()) return MapError(def_, "no door ('A' to 'Z' in the outer wall)");
        std::sort(def_.doors.begin(), def_.doors.end(),
                  [](const LevelDoor& a, const LevelDoor& b) { return a.letter < b.letter; });
        for (LevelDoor& door : def_.doors)
            if (auto e = PlaceDoor(door)) return e;
        return JoinDoorsAndGroups();
    }

    LevelDoor* FindDoor(char letter) {
        for (LevelDoor& d : def_.doors)
            if (d.letter == letter) return &d;
        return nullptr;
    }

    // One straight run, ends walled, floor behind it on one side and nothing on the other.
    std::optional<LevelMapError> PlaceDoor(LevelDoor& door) const {
        const std::string name = std::string("door ") + door.letter;
        const LevelCell first = door.cells.front();
        const bool oneRow = std::all_of(door.cells.begin(), door.cells.end(),
                                        [&](const LevelCell& k) { return k.row == first.row; });
        const bool oneColumn = std::all_of(door.cells.begin(), door.cells.end(),
                                           [&](const LevelCell& k) { return k.column == first.column; });
        const LevelCell last = door.cells.back();
        const int length = static_cast<int>(door.cells.size());
        // The span between the ends must equal the number of cells, which rules out gaps: columns
        // 4, 5 and 7 span 4 cells but count 3, so they are refused.
        const bool straight = (oneRow && last.column - first.column + 1 == length) ||
                              (oneColumn && last.row - first.row + 1 == length);
        if (!straight) return At(last, name + " is not one straight run of cells");
        // A single cell may face either way; a run faces across itself.
        const bool tryRows = oneRow, tryColumns = oneColumn;
        // The outward sides are tried in the order up, down, left, right, and the first that fits
        // is kept.
        if (tryRows && FacesOut(door, -1, 0)) return std::nullopt;
        if (tryRows && FacesOut(door, 1, 0)) return std::nullopt;
        if (tryColumns && FacesOut(door, 0, -1)) return std::nullopt;
        if (tryColumns && FacesOut(door, 0, 1)) return std::nullopt;
        return At(first, name + " must sit in the outer wall: floor on one side, nothing on the other, "
                                "walls at both ends");
    }

    // The door is written only once all conditions hold, so a failed direction leaves it unchanged
    // for the next attempt.
    bool FacesOut(LevelDoor& door, int outRow, int outColumn) const {
        for (const LevelCell& k : door.cells) {
            if (C(k.row + outRow, k.column + outColumn) != ' ') return false;
            if (!StandsOnFloor(C(k.row - outRow, k.column - outColumn))) return false;
        }
        // Along the run (across the outward step) both ends meet a wall.
        const LevelCell first = door.cells.front(), last = door.cells.back();
        // The run lies across the outward step. A door on cells (0,3) and (0,4) that faces up
        // needs wall at (0,2) and (0,5).
        const int alongRow = outRow == 0 ? 1 : 0, alongColumn = outRow == 0 ? 0 : 1;
        if (!IsWallLike(C(first.row - alongRow, first.column - alongColumn))) return false;
        if (!IsWallLike(C(last.row + alongRow, last.column + alongColumn))) return false;
        door.outRow = outRow;
        door.outColumn = outColumn;
        return true;
    }

    // Checks the links both ways: each header line must name a door and a group on the map, each
    // door must have a line, and each group must open at least one door. Several doors may share
    // one group.
    std::optional<LevelMapError> JoinDoorsAndGroups() {
        for (const HeaderLines::DoorLine& line : header_.doors) {
            LevelDoor* door = FindDoor(line.door);
            const std::string key = std::string("door ") + line.door;
            if (!door) return LineError(def_, line.line, key, std::string("no door '") + line.door + "' on the map");
            if (!HasGroup(line.group))
                return LineError(def_, line.line, key,
                                 std::string("no switch of group '") + line.group + "' on the map");
            door->group = line.group;
        }
        // Without this test a door that no line names would silently keep the placeholder group
        // 'a'.
        for (const LevelDoor& door : def_.doors) {
            const bool named = std::any_of(header_.doors.begin(), header_.doors.end(),
                                           [&](const HeaderLines::DoorLine& l) { return l.door == door.letter; });
            if (!named)
                return At(door.cells.front(), std::string("door ") + door.letter + " has no 'door " + door.letter +
                                                  ":' line naming the switch group that opens it");
        }
        for (const LevelSwitchGroup& g : def_.groups) {
            const bool opens = std::any_of(def_.doors.begin(), def_.doors.end(),
                                           [&](const LevelDoor& d) { return d.group == g.letter; });
            // front() is valid because CollectThings adds a switch to a group as soon as it is
            // created.
            if (!opens) return At(g.switches.front(), std::string("switch group '") + g.letter + "' opens no door");
        }
        return std::nullopt;
    }

    bool HasGroup(char letter) const {
        return std::any_of(def_.groups.begin(), def_.groups.end(),
                           [&](const LevelSwitchGroup& g) { return g.letter == letter; });
    }

    std::optional<LevelMapError> CheckCharacters() const {
        const int ais = def_.aiCount();
        // The player is included and is never caught at the start, so fewer than 2 standing means
        // that no AI character is free. '@' with '%' gives 1 and fails for an AI killer; adding an
        // '&' gives 2.
        const int standing = static_cast<int>(std::count_if(
            def_.characters.begin(), def_.characters.end(), [](const LevelCharacter& k) { return !k.caughtAtStart; }));
        if (def_.hasKiller && ais == 0)
            return MapError(def_, "a level with a killer needs at least one AI character ('&' or '%')");
        if (def_.side != LevelSide::Any && !def_.hasKiller)
            return LineError(def_, header_.side, "side", "a level without a killer has no side to force");
        if (def_.side == LevelSide::AI && standing < 2)
            return LineError(def_, header_.side, "side", "an AI killer needs an AI character that is not caught ('&')");
        const int starts = static_cast<int>(def_.randomStarts.size());
        // Having no start points is allowed, but once there are some they must cover all
        // characters: two '?' for three characters is an error.
        if (starts > 0 && starts < static_cast<int>(def_.characters.size()))
            return MapError(def_, "random start points '?': " + std::to_string(starts) + " for " +
                                      std::to_string(def_.characters.size()) + " characters");
        return std::nullopt;
    }

    std::optional<LevelMapError> CheckGuideArrow() const {
        // A group of 0 means that the header set no guide arrow.
        if (def_.guideArrowGroup == 0 || HasGroup(def_.guideArrowGroup)) return std::nullopt;
        return LineError(def_, header_.guideArrow, "guide-arrow",
                         std::string("no switch of group '") + def_.guideArrowGroup + "' on the map");
    }

    std::optional<LevelMapError> CheckScripts() const {
        for (std::size_t i = 0; i < def_.scripts.size(); ++i) {
            const LevelScript& s = def_.scripts[i];
            // The scripts and their header lines run in parallel: index i must mean the same
            // script in both.
            const int line = header_.scripts[i];
            if (!def_.Character(s.character))
                return LineError(def_, line, "script", "no character '" + s.character + "' (Player, AI1, AI2, ...)");
            if (s.kind == LevelScript::Kind::AIMoveToTarget) {
                // The tests run from left to right: the length makes target[0] valid, and IsPoint
                // keeps the index within 1 to 9.
                const bool point = s.target.size() == 1 && IsPoint(s.target[0]) &&
                                   def_.hasPoint[static_cast<std::size_t>(s.target[0] - '0')];
                if (!point) return LineError(def_, line, "script", "no point '" + s.target + "' (1 to 9) on the map");
            } else if (!def_.Character(s.target)) {
                return LineError(def_, line, "script", "no character '" + s.target + "' (Player, AI1, AI2, ...)");
            }
        }
        return std::nullopt;
    }

    LevelMapDefinition& def_;
    const MapLines& map_;
    const HeaderLines& header_;
};

}  // namespace

// The header half of `def` must already be filled, since the checks read its killer, side, guide
// arrow and scripts. An empty result means that the map was accepted.
std::optional<LevelMapError> ReadMap(LevelMapDefinition& def, const MapLines& map, const HeaderLines& header) {
    return MapReader(def, map, header).Run();
}

}  // namespace levelmap

// Gives ' ' outside the grid, the same character as an empty cell inside it, so callers treat both
// as outside the level.
char LevelMapDefinition::At(int row, int column) const {
    if (row < 0 || row >= rows || column < 0 || column >= columns) return ' ';
    return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

// The name must match exactly, case included. The pointer leads into `characters` and is null when
// there is no such name.
const LevelCharacter* LevelMapDefinition::Character(const std::string& characterName) const {
    for (const LevelCharacter& c : characters)
        if (c.name == characterName) return &c;
    return nullptr;
}
