#pragma once
// A character offered for a free trial by the new-character popup: the rewarded video's
// placement, the model shown, the side and the roster index.
#include <string>

struct CharacterData {
    std::string fbMsg;  // rewarded-video placement name
    std::string model;  // the catalogue model's name
    bool ishuman = true;
    int index = 0;
};
