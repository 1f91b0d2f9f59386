#pragma once
// A match decided on another machine: an online client's view of its host's match. While the
// loaded match is puppeted its own rules stand aside (the AI decides nothing, no blow lands,
// no switch, rescue point, exit, trap or hook answers a touch, the reveal and the clock stand
// still, no result is decided here), and the caller, who hears what the host decided, places
// the characters and stages what happened through the calls below, as the match itself would
// have staged it.
//
// The outside steering of one AI seat (AIControl::SetSteeredFromOutside) hands one character
// to someone else; this hands over the whole match. Main thread only.
#include "foundation/match_state/MatchState.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class GameManager;
class HumanBase;

namespace match_puppet {

inline bool Active() { return MatchState::Current().puppeted; }
// The loaded match is steered from outside from now on, until End() or the world ends.
void Begin(GameManager& match);
// The rules take over again; nothing is placed any more and the match stays where it stands.
void End();
// The host's first tap: the match unfreezes and the tap prompt closes.
void Start(GameManager& match);

// Where `who` stands this step, its facing, and how fast it is seen to walk (its walk animation).
// Its walking agent is switched off: the crowd must not move it between two placings.
void Place(HumanBase& who, engine::Vector3 position, engine::Quaternion facing, float walkSpeed);
// The host chose `killer`: the reveal is staged as the local reveal stages its own choice.
void Reveal(HumanBase& killer);
// Caught (lying down) or up again after a rescue; the survivor counts follow.
void SetCaught(HumanBase& who, bool caught);
// Got out through an exit; the counts follow.
void SetEscaped(HumanBase& who);
// `presser` pressed a switch: the nearest one still up goes down, and the doors count it.
void Press(HumanBase& presser);
// The exits open: the door sequence as the last switch starts it.
void OpenDoors(GameManager& match);
// The match clock's seconds left.
void SetClock(float secondsLeft);
// The host's result, from this player's side: the win or the defeat screen.
void ShowResult(GameManager& match, bool playerWon);

}  // namespace match_puppet
