#pragma once
// The parser's two halves, shared between LevelMapParser.cpp (the header) and
// LevelMapCells.cpp (the map and the checks that join both). Private to the level code.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progression/levels/LevelMapParser.h"

namespace levelmap {

// Where each header fact was written, so that checks made after the map can point at it.
struct HeaderLines {
    int side = 0;
    struct DoorLine {
        char door;
        char group;
        int line;
    };
    std::vector<DoorLine> doors;
    std::vector<int> scripts;  // by index of LevelMapDefinition::scripts
    int guideArrow = 0;
};

struct MapLines {
    std::vector<std::string_view> rows;
    int firstLine = 0;  // file line of rows[0]
};

// Fills the map half of `def` and runs every check that needs the map.
std::optional<LevelMapError> ReadMap(LevelMapDefinition& def, const MapLines& map, const HeaderLines& header);

LevelMapError CellError(const LevelMapDefinition& def, const MapLines& map, LevelCell cell, std::string message);
LevelMapError LineError(const LevelMapDefinition& def, int line, std::string key, std::string message);
LevelMapError MapError(const LevelMapDefinition& def, std::string message);

// A character as it reads in a message: 'Q', or '\t' for a tab.
std::string Quoted(char c);

}  // namespace levelmap
