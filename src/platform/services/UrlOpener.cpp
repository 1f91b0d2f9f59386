#include "platform/services/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

extern char** environ;

namespace engine {

namespace {
std::unique_ptr<IUrlOpener>& OpenerSlot() {
    static std::unique_ptr<IUrlOpener> opener = std::make_unique<LoggingUrlOpener>();
    return opener;
}
}  // namespace

void LoggingUrlOpener::Open(std::string_view url) {
    log::Writef("open url: %.*s", static_cast<int>(url.size()), url.data());
}

// The child is not waited for; SIGCHLD is left to its default, so the finished child is
// reaped by the next waitpid of any kind or stays a zombie until the game ends (one per
// click, which is harmless for the few pages the game opens).
void SystemUrlOpener::Open(std::string_view url) {
    std::string program = "xdg-open";
    std::string address(url);
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0)
        log::Write("open url: xdg-open could not be started");
    else
        waitpid(-1, nullptr, WNOHANG);
}

bool IsWebAddress(std::string_view url) {
    if (!url.starts_with("http://") && !url.starts_with("https://")) return false;
    return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

bool OpenUrl(std::string_view url) {
    if (!IsWebAddress(url)) {
        log::Writef("open url: refused an address that is not http or https (%zu bytes)", url.size());
        return false;
    }
    OpenerSlot()->Open(url);
    return true;
}

void SetUrlOpener(std::unique_ptr<IUrlOpener> opener) {
    OpenerSlot() = opener ? std::move(opener) : std::make_unique<LoggingUrlOpener>();
}

}  // namespace engine
