/*
 * Derives both edges by comparing the new sample with lastSate, which must therefore be
 * overwritten last.
 */
#include "foundation/timers/SignedTimer.h"

void SignedTimer::OnUpdate(bool state) {
    IsPressDown = state && !lastSate;
    IsPressUp = lastSate && !state;
    lastSate = state;
}
