// The keyboard in the real window, free-running (real, uneven frame times, no input script):
// real X key events from outside (xdotool) start the match, steer the player's character the
// way the key points, pause it with the clock standing still, and resume it. What happened is
// read from the match timeline's pause lines, which carry the clock and the player's place.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameWindowFixture.h"

namespace {

struct PauseLine {
    float matchTime = 0;
    std::string reason;
    float clockLeft = 0, x = 0, z = 0;
};

class WindowKeys : public GameWindowFixture {
protected:
    WindowKeys() : GameWindowFixture("nc_window_keys_") {}

    // Runs `steps` (xdotool arguments, or "sleep S") against the game's window.
    void Drive(const std::vector<std::string>& steps) {
        const std::string x = "DISPLAY=" + xvfb_->display() + " xdotool ";
        std::system((x + "search --sync --onlyvisible --class nightchase mousemove --window %1 640 360 >> " +
                     Path("log.txt") + " 2>&1").c_str());
        for (const std::string& step : steps) {
            if (step.rfind("sleep ", 0) == 0) {
                std::this_thread::sleep_for(std::chrono::duration<double>(std::stod(step.substr(6))));
                continue;
            }
            std::system((x + step + " >> " + Path("log.txt") + " 2>&1").c_str());
        }
    }
    std::vector<std::string> Timeline() const {
        std::ifstream in(Path("timeline.txt"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    static bool ParsePause(const std::string& line, PauseLine& out) {
        char reason[32] = {};
        if (std::sscanf(line.c_str(), "[ %f] pause: %31[^,], %f s on the clock, the player at (%f, %f)", &out.matchTime,
                        reason, &out.clockLeft, &out.x, &out.z) != 5)
            return false;
        out.reason = reason;
        return true;
    }
    static float TimeOf(const std::string& line) {
        float t = -1;
        std::sscanf(line.c_str(), "[ %f]", &t);
        return t;
    }
};

TEST_F(WindowKeys, KeysSteerPauseAndResumeAFreeRunningMatch) {
    if (std::system("command -v xdotool > /dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
    // The player is the killer here: nobody catches it while the keys are tried.
    std::thread driver([this] {
        Drive({"sleep 4", "key Return",                          // past the start-up splash: the tap
               "sleep 9",                                        // the reveal and its staging, with room
               "key Escape", "sleep 1.5", "key Escape",          // a pause of a second and a half
               "keydown Right", "sleep 0.8", "keyup Right",     // right on screen: +z
               "key p", "sleep 0.3", "key p",
               "keydown Up", "sleep 0.8", "keyup Up",           // up on screen: -x
               "key Escape", "sleep 0.5", "key q"});            // pause, and quit from the panel
    });
    const int status = RunGame("--level 2 --seed 1 --side killer --timeline " + Path("timeline.txt"), 90);
    driver.join();
    ASSERT_EQ(status, 0) << "quit from the pause panel";

    const std::vector<std::string> lines = Timeline();
    std::vector<PauseLine> pauses;
    std::vector<float> resumes;
    for (const std::string& line : lines) {
        PauseLine p;
        if (ParsePause(line, p)) pauses.push_back(p);
        if (line.find("] resume: after the pause") != std::string::npos) resumes.push_back(TimeOf(line));
    }
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    ASSERT_EQ(pauses.size(), 3u) << all;
    ASSERT_EQ(resumes.size(), 2u) << all;
    EXPECT_EQ(pauses[0].reason, "Esc");
    EXPECT_EQ(pauses[1].reason, "P");
    EXPECT_FLOAT_EQ(resumes[0], pauses[0].matchTime) << "the match time stood still through the pause";
    EXPECT_LT(pauses[1].clockLeft, pauses[0].clockLeft - 0.5f) << "the clock went on after the resume";
    EXPECT_GT(pauses[1].matchTime, resumes[0] + 0.5f);
    EXPECT_GT(pauses[1].z - pauses[0].z, 0.3f) << "Right walks towards +z";
    EXPECT_LT(std::abs(pauses[1].x - pauses[0].x), 0.3f);
    EXPECT_LT(pauses[2].x - pauses[1].x, -0.3f) << "Up walks towards -x";
    EXPECT_LT(std::abs(pauses[2].z - pauses[1].z), 0.3f);
}

}  // namespace
