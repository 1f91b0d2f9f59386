#include <cstdio>

#include "app/online/WindowSession.h"

// Not built yet: an online client plays headless only.
std::unique_ptr<WindowSession> MakeWindowClient(const Options&) {
    std::fprintf(stderr, "nightchase: an online client in the window is not built yet: add --headless\n");
    return nullptr;
}
