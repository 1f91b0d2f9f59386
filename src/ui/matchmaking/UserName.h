#pragma once
// The player's name as the matchmaking screen shows it.
#include <string>
#include <string_view>

#include "foundation/settings/Clock.h"

inline constexpr std::size_t kUserNameLength = 10;  // code points, so Chinese names cut cleanly

// A typed name entry made safe to store and show: malformed UTF-8 and control characters
// dropped, then cut to its first kUserNameLength code points. Empty when nothing is left.
std::string CutUserName(std::string_view entry);

// The name of a fresh install: "Player" followed by the minute and second of `now`, two
// digits each ("Player0712" at 10:07:12).
std::string DefaultUserName(DateTime now);
