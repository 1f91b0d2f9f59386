#pragma once
// Opening a web page in the system browser (the publisher's pages, the store listing, the
// privacy policy). Only http and https addresses are opened; anything else is refused and
// logged. The default opener only logs; the window installs the system one. Main thread only.
#include <memory>
#include <string_view>

namespace engine {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // Called with an http or https address only.
    virtual void Open(std::string_view url) = 0;
};

// Writes "open url: <address>" to the log.
class LoggingUrlOpener final : public IUrlOpener {
public:
    void Open(std::string_view url) override;
};

// Starts xdg-open with the address as its one argument (no shell), without waiting for it.
class SystemUrlOpener final : public IUrlOpener {
public:
    void Open(std::string_view url) override;
};

// True for an http:// or https:// address without control characters or spaces.
bool IsWebAddress(std::string_view url);

// Opens `url` through the installed opener when it is a web address; false (logged) if not.
bool OpenUrl(std::string_view url);
// Installs the opener used from now on; nullptr restores the logging one.
void SetUrlOpener(std::unique_ptr<IUrlOpener> opener);

}  // namespace engine
