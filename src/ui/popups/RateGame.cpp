/*
 * Backs the rating popup with one in-memory flag, the publisher links and the log; nothing here
 * writes the flag to storage.
 */
#include "ui/popups/RateGame.h"

#include "platform/core/Log.h"
#include "platform/services/UrlOpener.h"
#include "ui/popups/PublisherLinks.h"

namespace RateGame {

namespace {
// Starts false on first use and lasts for the process.
bool& Never() {
    static bool never = false;
    return never;
}
}  // namespace

void NeverShowAgain() { Never() = true; }
bool WillNeverShow() { return Never(); }
void OpenStoreListing() { engine::OpenUrl(PublisherLinks::Loaded().storeListing); }
void NoteClosed() { engine::log::Write("rate: the popup was closed"); }
int minStarsToSend() { return PublisherLinks::Loaded().minStarsToSend; }
void Reset() { Never() = false; }

}  // namespace RateGame
