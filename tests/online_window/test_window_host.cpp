// The online host in the game's own window under Xvfb: its player (the autoplay) holds the
// player's seat, headless bot clients the survivors' seats they join, all on the loopback.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "app/GameWindowFixture.h"
#include "support/GameProcess.h"
#include "support/OnlineRun.h"

namespace {

using testsupport::GameProcess;
using testsupport::Line;

class WindowHost : public GameWindowFixture {
protected:
    WindowHost() : GameWindowFixture("nc_window_host_") {}
    void SetUp() override {
        GameWindowFixture::SetUp();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);  // the processes started here inherit it
    }

    std::string File(const std::string& name) const { return Path(name); }
    std::string Timeline() const {
        std::stringstream s;
        s << std::ifstream(File("timeline.txt")).rdbuf();
        return s.str();
    }

    // The window host, its port once it listens.
    std::unique_ptr<GameProcess> StartHost() {
        auto host = std::make_unique<GameProcess>(
            NC_GAME_BINARY,
            std::vector<std::string>{"--host", "--port", "0", "--level", "2", "--seed", "3", "--wait", "1", "--autoplay",
                                     "--profile", File("profile"), "--timeline", File("timeline.txt")},
            File("host.txt"));
        EXPECT_TRUE(host->AwaitOutput("host: listening on", 30)) << host->Output() << host->Errors();
        port_ = testsupport::ListeningPort(host->Output());
        EXPECT_GT(port_, 0) << host->Output();
        return host;
    }
    std::unique_ptr<GameProcess> StartClient(const std::string& name) {
        return testsupport::StartBotClient(NC_GAME_BINARY, port_, name, File("client_" + name + ".txt"));
    }

    // The room's match is over and the window plays on; closed as its window is, it ends well.
    void ExpectTheRoomOverAndTheWindowStillPlaying(GameProcess& host) {
        ASSERT_TRUE(host.AwaitOutput("host: the room is over; the window plays on offline", 120)) << host.Output() << host.Errors();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_EQ(host.Terminate(20), 0) << host.Output() << host.Errors();
    }

    int port_ = 0;
};

}  // namespace

TEST_F(WindowHost, PlaysAWholeMatchWithTwoBotsWhoEndWithItsResult) {
    auto host = StartHost();
    auto ann = StartClient("Ann");
    auto bo = StartClient("Bo");
    ExpectTheRoomOverAndTheWindowStillPlaying(*host);
    ann->Wait(20);
    bo->Wait(20);
    const std::string result = Line(host->Output(), "online result: ");
    ASSERT_FALSE(result.empty()) << host->Output();
    EXPECT_EQ(Line(ann->Output(), "online result: "), result) << ann->Output() << ann->Errors();
    EXPECT_EQ(Line(bo->Output(), "online result: "), result) << bo->Output() << bo->Errors();
    // The host's timeline: its own player's seat and the remote players', then the match
    // naming them; the roster told the clients who holds the player's seat.
    const std::string timeline = Timeline();
    std::smatch me;
    ASSERT_TRUE(std::regex_search(timeline, me, std::regex("seat: (\\S+) \\(the host's player\\) holds Player's seat"))) << timeline;
    EXPECT_NE(ann->Output().find("client: roster: " + std::string(me[1]) + " "), std::string::npos) << ann->Output();
    EXPECT_NE(timeline.find("seat: Ann (remote"), std::string::npos) << timeline;
    EXPECT_NE(timeline.find("seat: Bo (remote"), std::string::npos) << timeline;
    EXPECT_LT(timeline.find("seat: Bo (remote"), timeline.find("] reveal: ")) << timeline;
    EXPECT_NE(timeline.find("] result-shown"), std::string::npos) << timeline;
    const std::string reveal = Line(timeline, "[    3.00] reveal: ");
    EXPECT_FALSE(reveal.empty()) << timeline;
    EXPECT_NE(ann->Output().find(reveal), std::string::npos) << ann->Output();
    EXPECT_NE(host->Output().find("0 malformed, 0 oversized"), std::string::npos) << host->Output();
    // The host's profile heard the level's result as after a match of its own.
    std::stringstream analytics;
    analytics << std::ifstream(File("profile/analytics.jsonl")).rdbuf();
    EXPECT_TRUE(std::regex_search(analytics.str(), std::regex("\"level\":\"2\",\"report\":\"(finished|failed)\""))) << analytics.str();
}

TEST_F(WindowHost, AKilledClientsSeatGoesToTheAiAndTheWindowPlaysOn) {
    auto host = StartHost();
    auto ann = StartClient("Ann");
    auto bo = StartClient("Bo");
    ASSERT_TRUE(host->AwaitOutput("the match starts with 2 remote players", 30)) << host->Output() << host->Errors();
    ASSERT_GE(testsupport::KillAndAwaitTheAi(*host, *bo, "Bo"), 0) << host->Output();
    ExpectTheRoomOverAndTheWindowStillPlaying(*host);
    ann->Wait(20);
    EXPECT_EQ(Line(ann->Output(), "online result: "), Line(host->Output(), "online result: ")) << ann->Output();
    EXPECT_NE(ann->Output().find("seat: Bo left: the AI plays the seat"), std::string::npos) << ann->Output();
    EXPECT_NE(Timeline().find("seat: Bo left: the AI plays the seat"), std::string::npos) << Timeline();
}
