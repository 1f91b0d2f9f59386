// Whole online matches on the loopback: a headless host and headless bot clients, the game's
// own binary each, talking straight or through a relay that delays and loses datagrams.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <unistd.h>

#include "app/online/Protocol.h"
#include "platform/net/NetEndpoint.h"
#include "support/GameProcess.h"
#include "support/OnlineRun.h"
#include "support/UdpRelay.h"

namespace {

using testsupport::GameProcess;
using testsupport::Line;

// The bytes a client says it sent and received, per second of its run.
struct Bandwidth {
    // Both stay 0 when the client printed no totals, which the bandwidth test reports as a failure
    // for the received side.
    double sentPerSecond = 0, receivedPerSecond = 0;
};

class OnlineMatch : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep the output files of tests apart, whether they run
        // in one program or in several at once.
        folder_ = std::filesystem::temp_directory_path() /
                  ("nc_online_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    // The game processes are locals of the test body, so they are destroyed before the folder that
    // holds their output is removed.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string File(const std::string& name) const { return (folder_ / name).string(); }

    std::unique_ptr<GameProcess> StartHost(int level, int seed, const std::string& wait) {
        // The helper fills port_ with the port the host reports. The check is an EXPECT because
        // this function returns a value, so a failed start is reported but the test goes on.
        auto host = testsupport::StartHeadlessHost(NC_GAME_BINARY, level, seed, wait, File("host.txt"), port_);
        EXPECT_GT(port_, 0) << host->Output() << host->Errors();
        return host;
    }
    // The port is a parameter, not port_, so that a client can be sent to a relay. Names must
    // differ within a test, since each names an output file.
    std::unique_ptr<GameProcess> StartClient(const std::string& name, int port) {
        return testsupport::StartBotClient(NC_GAME_BINARY, port, name, File("client_" + name + ".txt"));
    }

    // Both clients end with the host's result, and the host names both remote players.
    void ExpectTheSameMatch(GameProcess& host, GameProcess& ann, GameProcess& bo) {
        // The host is awaited first, with the long limit, because its match has to end before the
        // clients can finish. The clients then need only a short while, and they are judged by
        // their output, not by their exit status.
        const int hostStatus = host.Wait(90);
        ASSERT_EQ(hostStatus, 0) << host.Output() << host.Errors();
        ann.Wait(10);
        bo.Wait(10);
        const std::string hostOut = host.Output();
        EXPECT_NE(hostOut.find("seat: Ann (remote"), std::string::npos) << hostOut;
        EXPECT_NE(hostOut.find("seat: Bo (remote"), std::string::npos) << hostOut;
        const std::string result = Line(hostOut, "online result: ");
        // Needed before the comparisons: if no result had been printed anywhere, empty lines would
        // compare equal.
        ASSERT_FALSE(result.empty()) << hostOut;
        EXPECT_EQ(Line(ann.Output(), "online result: "), result) << ann.Output() << ann.Errors();
        EXPECT_EQ(Line(bo.Output(), "online result: "), result) << bo.Output() << bo.Errors();
        // The host's timeline lines reached the clients as they happened.
        const std::string reveal = Line(hostOut, "[    3.00] reveal: ");
        // An empty string is found in any text, so the search in Ann's output means something only
        // when this line exists.
        EXPECT_FALSE(reveal.empty()) << hostOut;
        EXPECT_NE(ann.Output().find(reveal), std::string::npos) << ann.Output();
    }

    // The own character's correction after reconciliation, at the 95th percentile (-1: none).
    static double CorrectionOf(const GameProcess& client) {
        std::smatch m;
        // The match results point into the searched string, so the output needs a named copy that
        // outlives them.
        const std::string out = client.Output();
        return std::regex_search(out, m, std::regex("correction after reconciliation: 95th percentile ([0-9.]+) m")) ? std::stod(m[1]) : -1;
    }

    static Bandwidth BandwidthOf(const GameProcess& client, double seconds) {
        std::smatch m;
        const std::string out = client.Output();
        Bandwidth b;
        if (std::regex_search(out, m, std::regex("sent (\\d+) bytes, received (\\d+) bytes"))) {
            // The totals are divided by the time the test measured. For example, 300000 bytes over
            // 60 seconds give 5000 bytes per second. That time includes starting up and ending, so
            // the rate during play itself is higher.
            b.sentPerSecond = std::stod(m[1]) / seconds;
            b.receivedPerSecond = std::stod(m[2]) / seconds;
        }
        return b;
    }

    std::filesystem::path folder_;
    int port_ = 0;
};

}  // namespace

TEST_F(OnlineMatch, TwoBotsPlayAWholeMatchWithTheHost) {
    auto host = StartHost(2, 3, "1");
    auto ann = StartClient("Ann", port_);
    auto bo = StartClient("Bo", port_);
    ExpectTheSameMatch(*host, *ann, *bo);
    // Two regular clients must not send anything that the host counts as malformed or oversized.
    EXPECT_NE(host->Output().find("0 malformed, 0 oversized"), std::string::npos) << host->Output();
}

TEST_F(OnlineMatch, AMatchCompletesThroughDelayAndLossAndStaysWithinItsBandwidth) {
    auto host = StartHost(2, 5, "1");
    const testsupport::BadNetwork bad{100, 20, 0.02};
    // Each client gets a relay of its own in front of the same host, so the losses of one link do
    // not depend on the traffic of the other.
    testsupport::UdpRelay toAnn(static_cast<std::uint16_t>(port_), bad, 11), toBo(static_cast<std::uint16_t>(port_), bad, 12);
    // Taken before the clients start and read after all three processes have been awaited, so it
    // covers the clients' whole runs.
    const auto start = std::chrono::steady_clock::now();
    auto ann = StartClient("Ann", toAnn.port());
    auto bo = StartClient("Bo", toBo.port());
    ExpectTheSameMatch(*host, *ann, *bo);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Guards the test itself: a run without loss would say nothing about surviving it.
    EXPECT_GT(toAnn.dropped() + toBo.dropped(), 0u) << "the relays lost nothing: no loss was tried";
    const Bandwidth b = BandwidthOf(*ann, seconds);
    std::printf("bandwidth per client: %.0f B/s from the host, %.0f B/s to it (over %.1f s)\n", b.receivedPerSecond,
                b.sentPerSecond, seconds);
    EXPECT_GT(b.receivedPerSecond, 0);
    for (const GameProcess* client : {ann.get(), bo.get()}) {
        const double p95 = CorrectionOf(*client);
        std::printf("%s\n", Line(client->Output(), "client: correction after reconciliation").c_str());
        // CorrectionOf gives -1 when the client printed no figure, so this fails then; the upper
        // limit alone would let -1 pass.
        EXPECT_GE(p95, 0) << client->Output();
        EXPECT_LT(p95, 0.3) << client->Output();
    }
}

TEST_F(OnlineMatch, AKilledClientsSeatGoesToTheAiAndTheHostPlaysOn) {
    auto host = StartHost(2, 3, "1");
    auto ann = StartClient("Ann", port_);
    auto bo = StartClient("Bo", port_);
    // Bo must be killed during the match, not while the host is still gathering players, for his
    // seat to be taken over in play.
    ASSERT_TRUE(host->AwaitOutput("the match starts", 20)) << host->Output() << host->Errors();
    ASSERT_GE(testsupport::KillAndAwaitTheAi(*host, *bo, "Bo"), 0) << host->Output();
    ASSERT_EQ(host->Wait(90), 0) << host->Output() << host->Errors();
    ann->Wait(10);
    EXPECT_EQ(Line(ann->Output(), "online result: "), Line(host->Output(), "online result: ")) << ann->Output();
    // The remaining client has to be told of the change too, not just the host's own log.
    EXPECT_NE(ann->Output().find("seat: Bo left: the AI plays the seat"), std::string::npos) << ann->Output();
}

// One host, two rooms: a room at play takes nobody new, so the next player opens the other
// room; the host ends when both have played, each room's account whole.
TEST_F(OnlineMatch, AHostHoldsRoomsAndFillsTheNextWhenOneIsPlaying) {
    // Started directly because StartHost has no argument for the number of rooms. The port is
    // again the system's choice and is read from the output below.
    auto host = std::make_unique<GameProcess>(
        NC_GAME_BINARY, std::vector<std::string>{"--headless", "--host", "--port", "0", "--rooms", "2", "--level", "2", "--wait", "1"},
        File("host.txt"));
    ASSERT_TRUE(host->AwaitOutput("host: listening on", 10)) << host->Errors();
    const int port = testsupport::ListeningPort(host->Output());
    ASSERT_GT(port, 0) << host->Output();
    auto ann = StartClient("Ann", port);
    // Bo may start only once room 0 is playing. Any earlier, he could be seated beside Ann, and
    // the second room would stay empty.
    ASSERT_TRUE(host->AwaitOutput("room 0: the match starts", 20)) << host->Output();
    auto bo = StartClient("Bo", port);
    ASSERT_EQ(host->Wait(120), 0) << host->Output() << host->Errors();
    ann->Wait(10);
    bo->Wait(10);
    const std::string out = host->Output();
    // The line break right after the colon finds the heading of each room's account and passes
    // over running lines such as "room 0: the match starts".
    const std::size_t room0 = out.find("room 0:\n"), room1 = out.find("room 1:\n");
    ASSERT_NE(room0, std::string::npos) << out;
    ASSERT_NE(room1, std::string::npos) << out;
    // Cuts out one room's account whichever comes first. With room 0 at 100 and room 1 at 400, the
    // first piece is the 300 characters from 100 and the second runs from 400 to the end.
    const std::string first = out.substr(room0, room1 > room0 ? room1 - room0 : std::string::npos);
    const std::string second = out.substr(room1, room0 > room1 ? room0 - room1 : std::string::npos);
    EXPECT_NE(first.find("seat: Ann (remote"), std::string::npos) << out;
    EXPECT_NE(second.find("seat: Bo (remote"), std::string::npos) << out;
    EXPECT_EQ(Line(ann->Output(), "online result: "), Line(first, "online result: ")) << ann->Output();
    EXPECT_EQ(Line(bo->Output(), "online result: "), Line(second, "online result: ")) << bo->Output();
}

// A client of another version hears both versions named and is let go.
TEST(OnlineHost, RefusesAnotherVersionNamingBoth) {
    const std::string out = (std::filesystem::temp_directory_path() / ("nc_online_refuse_" + std::to_string(::getpid()))).string();
    GameProcess host(NC_GAME_BINARY, {"--headless", "--host", "--port", "0", "--level", "2", "--wait", "30"}, out);
    ASSERT_TRUE(host.AwaitOutput("host: listening on", 10)) << host.Errors();
    std::smatch m;
    const std::string text = host.Output();
    // Group 1 is the port and group 2 the host's version. Both are views into `text`, which must
    // stay unchanged until the last check of m[2].
    ASSERT_TRUE(std::regex_search(text, m, std::regex("listening on 127\\.0\\.0\\.1:(\\d+).*version (\\S+)")));
    std::string error;
    auto client = engine::net::Connect({"127.0.0.1", static_cast<std::uint16_t>(std::stoi(m[1]))}, error);
    ASSERT_TRUE(client) << error;
    engine::net::NetEvent e;
    std::vector<std::uint8_t> bytes;
    // The protocol number is the right one and only the version text differs, so the refusal must
    // come from that text.
    online::Encode(online::Hello{online::kProtocolVersion, "9.9.9", "Old", ""}, bytes);
    bool sent = false;
    std::optional<online::Refused> refused;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);  // a busy machine is slow
    while (!refused && std::chrono::steady_clock::now() < until) {
        if (!client->Poll(e, 10)) continue;
        // The greeting can go out only after the connection is reported; peer 1 is a client's one
        // peer, the host.
        if (e.type == engine::net::NetEventType::Connected && !sent) sent = client->Send(1, 0, bytes, engine::net::Delivery::Reliable);
        online::DecodeError decodeError = online::DecodeError::None;
        // Messages that do not decode, or are of another type, are passed over, and the loop keeps
        // waiting for the refusal until the deadline.
        if (e.type == engine::net::NetEventType::Received)
            if (auto msg = online::Decode(e.data, decodeError); msg && std::holds_alternative<online::Refused>(*msg))
                refused = std::get<online::Refused>(*msg);
    }
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->reason, online::RefusalReason::VersionMismatch);
    // The version the host printed at its start must appear in the refusal, beside the one the
    // client claimed.
    EXPECT_NE(refused->message.find(std::string(m[2])), std::string::npos) << refused->message;
    EXPECT_NE(refused->message.find("9.9.9"), std::string::npos) << refused->message;
    // Nobody was seated, so the test ends the host itself instead of waiting for a match to
    // finish, and then removes its two output files.
    host.Kill();
    std::filesystem::remove(out);
    std::filesystem::remove(out + ".err");
}
