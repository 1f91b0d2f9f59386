#pragma once
// A private virtual X display for tests and benchmarks that open the window. Xvfb picks a
// free display number itself (-displayfd); DISPLAY points at it while the session lives, and
// the software renderer is chosen (LIBGL_ALWAYS_SOFTWARE=1). The server is stopped, by its
// own process id, when the session ends.
#include <memory>
#include <string>

namespace testsupport {

class XvfbSession {
public:
    // Xvfb is on the PATH.
    static bool Available();
    // nullptr with the reason in `error` when the server does not come up within a few seconds.
    static std::unique_ptr<XvfbSession> Start(std::string& error, int width = 1280, int height = 720);
    ~XvfbSession();
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;

    const std::string& display() const { return display_; }

private:
    XvfbSession() = default;
    int pid_ = -1;
    std::string display_;
    std::string previousDisplay_;
    bool hadDisplay_ = false;
};

}  // namespace testsupport
