#pragma once
// Flags the match hands to the results screens.
//
// Present, simplest form: a plain flag; the defeat screen clears it when it exits.
#include "foundation/match_state/MatchState.h"

struct ResultFlags {
    // The player's own character was caught by the killer.
    static inline bool& KillerKill = MatchState::Current().killerKill;  // in the one MatchState
};
