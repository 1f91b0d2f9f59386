// F11 in the real window with no window manager (Xvfb alone): the window itself must cover the
// display and the layout follow it, and F11 again must give the window back as it was. The
// window's real size is asked of the X server (xdotool), not of the game.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "GameWindowFixture.h"

namespace {

class FullScreen : public GameWindowFixture {
protected:
    FullScreen() : GameWindowFixture("nc_full_screen_", 1920, 1080) {}

    std::string X(const std::string& args) const {
        const std::string command = "DISPLAY=" + xvfb_->display() + " xdotool " + args + " 2>/dev/null";
        std::string out;
        if (std::FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
            pclose(pipe);
        }
        return out;
    }
    // "1920x1080" as the X server has the game's window.
    std::string WindowSize() const {
        const std::string geometry = X("search --onlyvisible --class nightchase getwindowgeometry %1");
        const std::size_t at = geometry.find("Geometry: ");
        return at == std::string::npos ? "" : geometry.substr(at + 10, geometry.find('\n', at) - at - 10);
    }
    std::string Log() const {
        std::stringstream s;
        s << std::ifstream(Path("game.log")).rdbuf();
        return s.str();
    }
};

}  // namespace

TEST_F(FullScreen, F11CoversTheDisplayAndGivesTheWindowBackWithoutAWindowManager) {
    if (std::system("command -v xdotool > /dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
    std::string before, during, after;
    std::thread driver([&] {
        X("search --sync --onlyvisible --class nightchase mousemove --window %1 640 360");
        std::this_thread::sleep_for(std::chrono::seconds(2));
        before = WindowSize();
        X("key F11");
        std::this_thread::sleep_for(std::chrono::seconds(2));
        during = WindowSize();
        X("key F11");
        std::this_thread::sleep_for(std::chrono::seconds(2));
        after = WindowSize();
        X("search --onlyvisible --class nightchase windowclose %1");
    });
    RunGame("--log " + Path("game.log"), 60);
    driver.join();
    EXPECT_EQ(before, "1280x720");
    EXPECT_EQ(during, "1920x1080") << "the window itself covers the display";
    EXPECT_EQ(after, "1280x720") << "F11 again gives the window back";
    const std::string log = Log();
    EXPECT_NE(log.find("window: laid out for 1920 x 1080 pixels"), std::string::npos) << log;
    EXPECT_NE(log.find("window: full screen off, 1280 x 720"), std::string::npos) << log;
    EXPECT_NE(log.rfind("window: laid out for 1280 x 720 pixels"), std::string::npos) << log;
}
