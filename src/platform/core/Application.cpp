/*
 * Keeps one quit flag for the whole process, which stays set until cleared, and measures running
 * time on a steady clock that changes of the system time do not shift.
 */
#include "platform/core/Application.h"

#include <chrono>

namespace engine::application {

namespace {
const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

bool& Requested() {
    static bool requested = false;
    return requested;
}
}  // namespace

void RequestQuit() { Requested() = true; }
bool QuitRequested() { return Requested(); }
void ClearQuitRequest() { Requested() = false; }

double SecondsSinceStart() { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); }

}  // namespace engine::application
