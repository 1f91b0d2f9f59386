#include "platform/services/Haptics.h"

#include "platform/core/Log.h"

namespace engine {

namespace {
void LogPulse(const char* kind) { log::Writef("haptics: %s", kind); }

std::unique_ptr<IHaptics>& HapticsSlot() {
    static std::unique_ptr<IHaptics> haptics = std::make_unique<LoggingHaptics>();
    return haptics;
}
}  // namespace

void LoggingHaptics::SelectionPulse() { LogPulse("selection pulse"); }
void LoggingHaptics::WarningPulse() { LogPulse("warning pulse"); }
void LoggingHaptics::Vibrate() { LogPulse("vibrate"); }

IHaptics& Haptics() { return *HapticsSlot(); }

void SetHaptics(std::unique_ptr<IHaptics> haptics) {
    HapticsSlot() = haptics ? std::move(haptics) : std::make_unique<LoggingHaptics>();
}

}  // namespace engine
