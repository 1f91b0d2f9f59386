#pragma once
// Reads a level file (format in LevelMapDefinition.h) into a validated definition. Bad data
// stops at the first fault with an error naming the file, the place and the field:
//   "levels/level2.txt: line 4, column 9: unknown map character 'Q'"
//   "levels/level2.txt: line 3: show-time: expected seconds above 0, got 'soon'"
//   "levels/level2.txt: killer: missing (yes or no)"
#include <optional>
#include <string>
#include <string_view>

#include "progression/levels/LevelMapDefinition.h"

struct LevelMapError {
    std::string file;
    int line = 0;     // 1-based; 0 when the fault is not on one line
    int column = 0;   // 1-based; 0 when the fault is not in one cell
    std::string key;  // the header key, or "map" for faults of the map as a whole
    std::string message;

    std::string ToString() const;
};

struct LevelMapParse {
    LevelMapDefinition definition;  // complete only without an error
    std::optional<LevelMapError> error;

    bool ok() const { return !error; }
};

// `file` names the text in messages ("levels/level2.txt").
LevelMapParse ParseLevelMap(std::string_view file, std::string_view text);

// The level resource `path` ("levels/level2") under the asset root.
LevelMapParse LoadLevelMap(std::string_view path);
