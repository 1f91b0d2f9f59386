#include <cstdio>

#include "app/online/WindowSession.h"

// Not built yet: an online host plays headless only.
std::unique_ptr<WindowSession> MakeWindowHost(const Options&) {
    std::fprintf(stderr, "nightchase: an online host in the window is not built yet: add --headless\n");
    return nullptr;
}
