/*
 * Builds the one MatchState on first use and has each world's end reset it.
 */
#include "foundation/match_state/MatchState.h"

#include "foundation/settings/DebugSettings.h"
#include "foundation/settings/GameSetting.h"
#include "platform/core/World.h"

namespace {
MatchState& Make() {
    static MatchState state;
    engine::AddWorldEndHook(&MatchState::Reset);
    return state;
}
}  // namespace

MatchState& MatchState::Current() {
    static MatchState& state = Make();
    return state;
}

void MatchState::Reset() {
    // Assigned in place, so static references to its members stay valid.
    Current() = MatchState{};
    DebugSettings::ResetValues();
    GameSetting::Reset();
}
