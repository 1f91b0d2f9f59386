#pragma once
// What the play screen of the main menu tells the levels and the upgrades. The screen (in
// the interface) writes them; the level set-up and the stat rows read and clear them.
#include "foundation/match_state/MatchState.h"

class PlayScreenFlags {
public:
    PlayScreenFlags() = delete;

    // The side the player paid for with a rewarded video: -1 none, 0 the killer, 1 a
    // survivor. Serves one match: cleared once the killer is chosen.
    static inline int& IsAdsSelect = MatchState::Current().paidSide;  // in the one MatchState
    static constexpr int kNoSideChoice = -1;
    static constexpr int kKillerSideChoice = 0;
    static constexpr int kSurvivorSideChoice = 1;

    // Set by each press of the play button; an upgrade paid by a rewarded video clears it, so
    // one such free level is offered between two presses.
    static inline bool& IsTriggerPlayBtn = MatchState::Current().levelFromPlayButton;  // in the one MatchState

    static void Reset() {
        IsAdsSelect = kNoSideChoice;
        IsTriggerPlayBtn = false;
    }
};
