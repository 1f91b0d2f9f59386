#pragma once
// One line per event to the engine's log.
// Every line names the file it is about, so a player's report says what went wrong where.
#include <string_view>

namespace engine::persistence {

void LogStoreLine(std::string_view line);

}  // namespace engine::persistence
