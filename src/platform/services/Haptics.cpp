/*
 * Plays no vibration: each pulse of the default backend goes through one helper that writes its
 * name to the log, and the accessors at the end reach or replace the haptics in use.
 */
#include "platform/services/Haptics.h"

#include "platform/core/Log.h"
#include "platform/services/ServiceSlot.h"

namespace engine {

namespace {
void LogPulse(const char* kind) { log::Writef("haptics: %s", kind); }
using HapticsSlot = ServiceSlot<IHaptics, LoggingHaptics>;
}  // namespace

void LoggingHaptics::SelectionPulse() { LogPulse("selection pulse"); }
void LoggingHaptics::WarningPulse() { LogPulse("warning pulse"); }
void LoggingHaptics::Vibrate() { LogPulse("vibrate"); }

IHaptics& Haptics() { return HapticsSlot::Get(); }
void SetHaptics(std::unique_ptr<IHaptics> haptics) { HapticsSlot::Set(std::move(haptics)); }

}  // namespace engine
