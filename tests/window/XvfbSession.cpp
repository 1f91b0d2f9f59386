#include "XvfbSession.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace testsupport {

bool XvfbSession::Available() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((std::filesystem::path(dir) / "Xvfb").c_str(), X_OK) == 0) return true;
    return false;
}

std::unique_ptr<XvfbSession> XvfbSession::Start(std::string& error, int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) {
        error = "cannot make a pipe for Xvfb";
        return nullptr;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(fds[1]);
    pid_t pid = fork();
    if (pid < 0) {
        error = "cannot fork for Xvfb";
        return nullptr;
    }
    if (pid == 0) {
        close(fds[0]);
        // The server dies with the test: a test process that ends without its destructors (a
        // crash, a sanitizer's exit) must not leave a server behind.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Quiet, and off the test's output: the server's chatter would drown it, and a server
        // holding the test's stdout keeps the test runner waiting for its end.
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::unique_ptr<XvfbSession> s(new XvfbSession());
    s->pid_ = pid;
    // The server writes its display number once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 10000) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        error = "Xvfb did not start (no display number within 10 s)";
        return nullptr;  // the destructor stops the process
    }
    s->display_ = ":" + number;
    if (const char* old = std::getenv("DISPLAY")) {
        s->hadDisplay_ = true;
        s->previousDisplay_ = old;
    }
    setenv("DISPLAY", s->display_.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    return s;
}

XvfbSession::~XvfbSession() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (display_.empty()) return;
    if (hadDisplay_)
        setenv("DISPLAY", previousDisplay_.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

}  // namespace testsupport
