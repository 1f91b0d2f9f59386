/*
 * Keeps one installed hook and forwards the result screens' replay questions to it, answering
 * false while none is installed.
 */
#include "ui/results/WatchAgain.h"

#include "platform/core/Log.h"

namespace {
IWatchAgain* installed = nullptr;
}  // namespace

void SetWatchAgain(IWatchAgain* hook) { installed = hook; }

bool CanWatchAgain() { return installed && installed->HasReplay(); }

bool WatchLastMatchAgain() {
    if (installed && installed->WatchLastMatch()) return true;
    engine::log::Write("results: no replay to watch");
    return false;
}
