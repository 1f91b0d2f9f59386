/*
 * Chooses the window's online session: --join goes before --host, and neither gives null.
 */
#include "app/online/WindowSession.h"

#include "app/CommandLine.h"

std::unique_ptr<WindowSession> MakeWindowSession(const Options& options) {
    if (options.join) return MakeWindowClient(options);
    if (options.host) return MakeWindowHost(options);
    return nullptr;
}
