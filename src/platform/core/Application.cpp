/*
 * Holds one process-wide quit flag; reading it leaves it set, and repeated requests count as one.
 */
#include "platform/core/Application.h"

namespace engine::application {

namespace {
bool& Requested() {
    static bool requested = false;
    return requested;
}
}  // namespace

void RequestQuit() { Requested() = true; }
bool QuitRequested() { return Requested(); }
void ClearQuitRequest() { Requested() = false; }

}  // namespace engine::application
