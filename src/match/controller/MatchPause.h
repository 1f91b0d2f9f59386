#pragma once
// The player's pause: the match stands still as when the game stops it (the clock, the
// reveal, the AI, the props, and with the engine's time scale at 0 every delayed call, tween
// and routine of the match), and goes on exactly as it was when the pause ends: a match that
// was frozen before (waiting for the first tap, the door opening) stays frozen.
//
// Each pause and its end are timeline lines: "pause: <reason>, ... the player at (x, z)" and
// "resume: after the pause". One pause at a time; the state is match-wide, like the speed.
#include "foundation/match_state/MatchState.h"

class GameManager;

class MatchPause {
public:
    static bool Paused() { return paused_; }
    // Freezes the match; `reason` names what asked ("Esc", "focus lost", "pad Start").
    // Nothing when already paused.
    static void Pause(GameManager& match, const char* reason);
    // Lets the match go on as it was before the pause. Nothing when not paused.
    static void Resume(GameManager& match);
    // Ends the pause without playing on (the level is left or restarted): engine time runs
    // again, the match stays stopped.
    static void Leave();
    // Whether a pause stops the match (it does unless told otherwise). An online room's match
    // goes on for every player: there a pause only opens the menu, its lines still written.
    static void SetHoldsTheMatch(bool holds) { holds_ = holds; }

private:
    // Kept in the one MatchState (reset when a world ends).
    static inline bool& paused_ = MatchState::Current().paused;
    static inline float& speed_ = MatchState::Current().pausedSpeed;
    static inline bool& openTouch_ = MatchState::Current().pausedOpenTouch;
    static inline float& timeScale_ = MatchState::Current().pausedTimeScale;
    static inline bool& holds_ = MatchState::Current().pauseHolds;
    static inline bool& held_ = MatchState::Current().pauseHeld;
};
