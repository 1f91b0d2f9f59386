#pragma once
// What the rating popup asks of a rate-the-game service: never ask again, open the store
// listing, note a closing, and the fewest stars that open the listing. Desktop stand-in: the
// listing opens in the browser (Settings/links), "never" is kept for the run, closings logged.
namespace RateGame {

void NeverShowAgain();
bool WillNeverShow();
void OpenStoreListing();
void NoteClosed();
int minStarsToSend();
// Forgets "never" (tests).
void Reset();

}  // namespace RateGame
