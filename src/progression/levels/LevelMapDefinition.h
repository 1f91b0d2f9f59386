#pragma once
// One level as a designer writes it (assets/levels/levelN.txt), validated into plain data.
//
// A level file is a header of "key: value" lines, then a line "map:" and the map, one
// character per cell. One cell is one world unit. The map is laid out as the match camera
// shows it: the camera looks along world -x, so the top row is the far end (smallest x) and
// columns run along +z; the map's centre sits on the world origin.
//
// Map characters:
//   '#' wall            '.' floor             ' ' nothing (outside the level)
//   '=' window in a wall (survivors jump through; floor on two opposite sides)
//   'a'..'z' a switch of that group      'A'..'Z' a door (a straight run of one letter in
//                                          the outer wall; its group is named in the header)
//   '@' the player      '&' an AI character  '%' an AI character caught from the start
//   '?' a random start point (the characters are placed on them at the start)
//   '$' a coin          '1'..'9' a named point for the scripted pieces
// Everything but walls, windows and nothing stands on floor.
//
// Header keys (defaults in brackets):
//   name: text                      killer: yes | no
//   side: any | player | ai [any]   who must be the killer
//   show-time: seconds [3]          before the killer is chosen
//   ai-models: ints [0 0 0 0]       model of each AI character in turn, -1 = random
//   killer-model: int [-1]          model of an AI killer, -1 = random
//   attack-distance [0.7], attack-interval [1.5], attack-angle [30]: the AI killer's swing
//   view-angle [60], view-length [5], min-view-length [1]: the AI killer's vision cone
//   killer-weapon: name [model's]   the killer's attack ("hook" throws the hook on a chain)
//   prop-level: int [0]             the AI uses props as from this level on (at least)
//   door X: y                       door X opens once every switch of group y is pressed
//                                   (several doors may share a group)
//   script: AIMoveToTarget <character> <point>      keeps sending a character to a point
//   script: KillerMoveToTarget <killer> <target>    that character, once killer, hunts target
//   guide: Guide_Level1 | Guide_Level2 | Guide_Level3   the tutorial overlay of the level
//   guide-arrow: y                  an arrow hovers over each switch of group y until pressed
// Characters are named "Player" and "AI1", "AI2", ... in reading order of '&' and '%'.
// AI1 becomes the killer whenever the draw gives the killer to the AI, so it starts as a
// '&' (never '%'), and where it stands is where the hunt begins.
// The shipped maps are walked by the level check (tests/scenario/test_level_check.cpp):
// every switch, caught character and exit reachable for a survivor from every start, every
// switch and start reachable for the killer, windows for survivors only, no layout twice.
#include <array>
#include <string>
#include <vector>

struct LevelCell {
    int row = 0;
    int column = 0;
    bool operator==(const LevelCell&) const = default;
};

enum class LevelSide { Any, Player, AI };

// The per-level tuning the match reads (the fields of a level's tuning record).
struct LevelTuning {
    std::vector<int> aiModels{0, 0, 0, 0};
    int killerModel = -1;
    float attackDistance = 0.7f;  // units
    float attackInterval = 1.5f;  // seconds
    float attackAngle = 30;       // degrees
    float viewAngle = 60;         // degrees
    float viewLength = 5;         // units
    float minViewLength = 1;      // units
};

struct LevelCharacter {
    std::string name;  // "Player", "AI1", ...
    LevelCell cell;
    bool caughtAtStart = false;
};

struct LevelSwitchGroup {
    char letter = 'a';
    std::vector<LevelCell> switches;
};

struct LevelDoor {
    char letter = 'A';
    char group = 'a';
    std::vector<LevelCell> cells;  // a straight run, in reading order
    int outRow = 0;                // one step outwards: (outRow, outColumn) is (-1,0), (1,0),
    int outColumn = 0;             // (0,-1) or (0,1)
};

struct LevelWindow {
    LevelCell cell;
    bool crossesRows = false;  // floor above and below (the jump runs along x), else left/right
};

struct LevelScript {
    enum class Kind { AIMoveToTarget, KillerMoveToTarget };
    Kind kind = Kind::AIMoveToTarget;
    std::string character;  // who moves / the killer
    std::string target;     // a point "1".."9" (AIMoveToTarget) or a character
};

struct LevelMapDefinition {
    static constexpr int kMaxSize = 40;  // levels lie within 20 units of the origin

    std::string file;  // for messages
    std::string name;
    bool hasKiller = true;
    LevelSide side = LevelSide::Any;
    float showTime = 3;
    LevelTuning tuning;
    std::string killerWeapon;  // empty: the model's own
    int propLevel = 0;         // 0: the current level alone decides the AI's props
    std::string guide;         // the tutorial guide's component; empty: none
    char guideArrowGroup = 0;  // the switch group the arrows mark; 0: none

    int rows = 0;
    int columns = 0;
    std::vector<std::string> cells;  // rows strings of `columns` characters, padded with ' '

    std::vector<LevelCharacter> characters;  // the player first, then the AI in reading order
    std::vector<LevelSwitchGroup> groups;    // by letter
    std::vector<LevelDoor> doors;            // by letter
    std::vector<LevelWindow> windows;
    std::vector<LevelCell> randomStarts;
    std::vector<LevelCell> coins;
    std::array<LevelCell, 10> points{};      // '1'..'9'; valid where hasPoint
    std::array<bool, 10> hasPoint{};
    std::vector<LevelScript> scripts;

    char At(int row, int column) const;  // ' ' outside the map
    int aiCount() const { return static_cast<int>(characters.size()) - 1; }
    const LevelCharacter* Character(const std::string& characterName) const;
};
