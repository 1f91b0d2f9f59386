/*
 * Prefixes each line and passes it to the engine's log as one string.
 */
#include "platform/persistence/StoreLog.h"

#include <string>

#include "platform/core/Log.h"

namespace engine::persistence {

void LogStoreLine(std::string_view line) { log::Write("nightchase: " + std::string(line)); }

}  // namespace engine::persistence
