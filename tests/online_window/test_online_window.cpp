// A window client in a real online match: a headless host on the loopback, a headless bot as
// the other remote player, and the game's own window under Xvfb playing its seat. The window
// says where it draws each other seat once a second, keeps the host's timeline, takes
// pictures, and ends with the host's result; a host that dies sends it back to the menu.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ScreenshotChecks.h"
#include "XvfbSession.h"
#include "support/GameProcess.h"
#include "support/OnlineRun.h"

namespace {

using testsupport::GameProcess;

const engine::Color kNoticeCard{41 / 255.0f, 46 / 255.0f, 71 / 255.0f};
const engine::Color kNoticeButton{51 / 255.0f, 173 / 255.0f, 82 / 255.0f};

using testsupport::Line;

std::string Read(const std::filesystem::path& file) {
    std::stringstream s;
    s << std::ifstream(file).rdbuf();
    return s.str();
}

struct Place {
    float x, z;
};

// Where the window drew the seat named `name` ("online: seat 1 Bo (remote) drawn at x z").
std::vector<Place> DrawnPlaces(const std::string& out, const std::string& name) {
    std::vector<Place> places;
    const std::regex line("online: seat \\d " + name + " \\(remote\\) drawn at (-?[0-9.]+) (-?[0-9.]+)");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
        places.push_back({std::stof((*it)[1]), std::stof((*it)[2])});
    return places;
}

class OnlineWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::XvfbSession::Available()) GTEST_SKIP() << "Xvfb is not installed";
        std::string error;
        xvfb_ = testsupport::XvfbSession::Start(error);
        ASSERT_TRUE(xvfb_) << error;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LP_NUM_THREADS", "2", 1);
        folder_ = std::filesystem::temp_directory_path() /
                  ("nc_online_window_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_ / "shots");
    }
    void TearDown() override {
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    std::string File(const std::string& name) const { return (folder_ / name).string(); }

    std::unique_ptr<GameProcess> StartHost(int level, int seed, const std::string& wait) {
        auto host = testsupport::StartHeadlessHost(NC_GAME_BINARY, level, seed, wait, File("host.txt"), port_);
        EXPECT_GT(port_, 0) << host->Output() << host->Errors();
        return host;
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
    std::unique_ptr<GameProcess> StartWindow(std::vector<std::string> more) {
        std::vector<std::string> args{"--profile", File("profile"), "--join", Address(), "--name", "Ann", "--log",
                                      File("window.log"), "--screenshot-every", "1", "--screenshot-dir", File("shots")};
        args.insert(args.end(), more.begin(), more.end());
        return std::make_unique<GameProcess>(NC_GAME_BINARY, args, File("window.txt"));
    }
    // The pictures the window took, in order.
    std::vector<std::string> Shots() const {
        std::vector<std::string> shots;
        for (const auto& e : std::filesystem::directory_iterator(folder_ / "shots")) shots.push_back(e.path().string());
        std::sort(shots.begin(), shots.end());
        return shots;
    }

    std::unique_ptr<testsupport::XvfbSession> xvfb_;
    std::filesystem::path folder_;
    int port_ = 0;
};

}  // namespace

TEST_F(OnlineWindow, ShowsTheOtherRemotePlayerMovingAndEndsWithTheHostsResult) {
    auto host = StartHost(2, 3, "4");
    auto bo = testsupport::StartBotClient(NC_GAME_BINARY, port_, "Bo", File("bo.txt"));
    auto window = StartWindow({"--autoplay", "--timeline", File("timeline.txt")});
    ASSERT_EQ(host->Wait(120), 0) << host->Output() << host->Errors();
    const int status = window->Wait(60);
    bo->Wait(10);
    const std::string hostOut = host->Output(), out = window->Output();
    ASSERT_TRUE(status == 0 || status == 1) << status << "\n" << out << window->Errors();

    // Both remote players took their seats, and the window ends with the host's result.
    EXPECT_NE(hostOut.find("seat: Ann (remote"), std::string::npos) << hostOut;
    EXPECT_NE(hostOut.find("seat: Bo (remote"), std::string::npos) << hostOut;
    const std::string result = Line(hostOut, "online result: ");
    ASSERT_FALSE(result.empty()) << hostOut;
    EXPECT_EQ(Line(out, "online result: "), result) << out;

    // Bo was drawn once a second, and not always at the same place.
    const std::vector<Place> places = DrawnPlaces(out, "Bo");
    ASSERT_GE(places.size(), 5u) << out;
    float farthest = 0;
    for (const Place& p : places) farthest = std::max(farthest, std::hypot(p.x - places[0].x, p.z - places[0].z));
    EXPECT_GT(farthest, 1.0f) << out;

    // The host's timeline lines reached the window's timeline as they happened.
    const std::string reveal = Line(hostOut, "[    3.00] reveal: ");
    ASSERT_FALSE(reveal.empty()) << hostOut;
    EXPECT_NE(Read(File("timeline.txt")).find(reveal), std::string::npos) << Read(File("timeline.txt"));

    // The match was drawn: pictures of it that differ from one second to the next.
    const std::vector<std::string> shots = Shots();
    ASSERT_GE(shots.size(), 6u);
    std::string error;
    const engine::Image a = testsupport::LoadScreenshot(shots[3], error), b = testsupport::LoadScreenshot(shots[5], error);
    ASSERT_FALSE(a.empty() || b.empty()) << error;
    int differing = 0;
    for (int y = 0; y < a.height; y += 16)
        for (int x = 0; x < a.width; x += 16) differing += a.At(x, y)[0] != b.At(x, y)[0] || a.At(x, y)[1] != b.At(x, y)[1];
    EXPECT_GT(differing, 50);
}

TEST_F(OnlineWindow, AWindowWhoseHostIsKilledGoesBackToTheMenuWithANotice) {
    auto host = StartHost(2, 5, "1");
    auto window = StartWindow({});
    ASSERT_TRUE(window->AwaitOutput("online: the host started the match", 40)) << window->Output() << window->Errors();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    host->Kill();
    ASSERT_TRUE(window->AwaitOutput("online: the host went away", 10)) << window->Output();
    // Pictures of the menu taken after the notice came up, the last a couple of seconds on (the
    // notice has settled by then), then the window is closed.
    const auto shotsAfterNotice = [&] {
        std::vector<std::string> shots;
        const std::string log = Read(File("window.log"));
        const std::size_t notice = log.find("notice: ");
        const std::regex shot("screenshot: (\\S+)");
        if (notice == std::string::npos) return shots;
        for (auto it = std::sregex_iterator(log.begin() + static_cast<long>(notice), log.end(), shot); it != std::sregex_iterator(); ++it)
            shots.push_back((*it)[1]);
        return shots;
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (shotsAfterNotice().size() < 3 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    window->Kill();
    // After the line that says why: the main menu's play tab, then the notice over it.
    const std::string log = Read(File("window.log"));
    const std::size_t gone = log.find("online: the host went away");
    ASSERT_NE(gone, std::string::npos) << log;
    const std::size_t menu = log.find("panel: open PlayUI", gone);
    EXPECT_NE(menu, std::string::npos) << log;
    EXPECT_NE(log.find("notice: 房主已经离开，这局联机对战结束了。", gone), std::string::npos) << log;

    const std::vector<std::string> shots = shotsAfterNotice();
    ASSERT_GE(shots.size(), 3u) << log;
    std::string error;
    const engine::Image picture = testsupport::LoadScreenshot(shots[2], error);
    ASSERT_FALSE(picture.empty()) << error;
    // The notice's card over the middle of the screen, its green button below the text.
    EXPECT_GT(testsupport::ShareOfColour(picture, {300, 200, 680, 60}, kNoticeCard, 6), 0.8f);
    EXPECT_GT(testsupport::ShareOfColour(picture, {540, 465, 200, 30}, kNoticeButton, 6), 0.8f);
}

TEST_F(OnlineWindow, AWindowJoiningARoomAtPlayIsRefusedWithTheHostsReason) {
    auto host = StartHost(2, 5, "1");
    auto bo = testsupport::StartBotClient(NC_GAME_BINARY, port_, "Bo", File("bo.txt"));
    ASSERT_TRUE(host->AwaitOutput("the match starts", 20)) << host->Output();
    auto window = StartWindow({"--edition", "international"});
    ASSERT_TRUE(window->AwaitOutput("online: the host refused: every room is full or playing", 20)) << window->Output();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Read(File("window.log")).find("notice: ") == std::string::npos && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    window->Kill();
    EXPECT_NE(Read(File("window.log")).find("notice: The host refused to let you join: every room is full or playing"),
              std::string::npos)
        << Read(File("window.log"));
}
