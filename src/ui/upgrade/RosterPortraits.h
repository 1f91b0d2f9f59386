#pragma once
// The character picker's portraits: one picture per roster character, "Portrait/Survivor" or
// "Portrait/Killer" followed by its index, painted once from the model stage's display model
// and kept in the sprite library. Pictures already there are kept.
#include <string>

class Model_Upgrade;

namespace RosterPortraits {

constexpr int kSize = 96;

std::string SpriteName(bool killerSide, int index);
void Ensure(const Model_Upgrade& stage);

}  // namespace RosterPortraits
