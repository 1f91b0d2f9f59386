// The transport on the loopback: a host and a client find each other, datagrams arrive on
// their channel, a vanished peer is named, and reliable messages survive a bad network in order.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/net/NetEndpoint.h"
#include "support/UdpRelay.h"

using namespace engine::net;

namespace {

using Clock = std::chrono::steady_clock;

// Polls both ends until `done` says so or the time is up.
template <class Done>
bool PumpUntil(NetEndpoint& a, NetEndpoint& b, std::vector<NetEvent>& atA, std::vector<NetEvent>& atB, Done done,
               int milliseconds = 3000) {
    const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    NetEvent e;
    // Each round empties both queues before asking `done`, so more events may have gathered than
    // the condition needed. Both ends are polled in turn on this one thread, so neither is left
    // waiting for the other.
    while (Clock::now() < end) {
        while (a.Poll(e, 0)) atA.push_back(e);
        while (b.Poll(e, 1)) atB.push_back(e);
        if (done()) return true;
    }
    return false;
}

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

class Endpoints : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // Port 0 lets the system pick a free port, so test programs running together do not
        // collide. LocalPort then tells which one it was.
        host = Listen({"127.0.0.1", 0}, 8, error);
        ASSERT_TRUE(host) << error;
        ASSERT_NE(host->LocalPort(), 0);
    }
    // Returns the host's id for the new client, or 0 on failure, which callers must check. The
    // port may be a relay's instead of the host's own.
    PeerId ConnectClient(std::uint16_t port) {
        std::string error;
        client = Connect({"127.0.0.1", port}, error);
        EXPECT_TRUE(client) << error;
        if (!client) return 0;
        EXPECT_TRUE(PumpUntil(*host, *client, atHost, atClient, [&] { return !atHost.empty() && !atClient.empty(); }));
        if (atHost.empty() || atHost[0].type != NetEventType::Connected) return 0;
        const PeerId peer = atHost[0].peer;
        // Emptied so that a test's first event stands at index 0 and the Connected events cannot
        // satisfy its next wait.
        atHost.clear();
        atClient.clear();
        return peer;
    }

    std::unique_ptr<NetEndpoint> host, client;
    std::vector<NetEvent> atHost, atClient;
};

}  // namespace

TEST_F(Endpoints, ConnectSendBothWaysOnTheirChannelsAndDisconnect) {
    const PeerId peer = ConnectClient(host->LocalPort());
    ASSERT_NE(peer, 0u);
    EXPECT_NE(host->PeerName(peer).find("127.0.0.1:"), std::string::npos);
    const PeerId hostPeer = 1;  // a client's one peer
    ASSERT_TRUE(client->Send(hostPeer, 0, Bytes("hello"), Delivery::Reliable));
    ASSERT_TRUE(host->Send(peer, 1, Bytes("snapshot"), Delivery::Unreliable));
    ASSERT_TRUE(PumpUntil(*host, *client, atHost, atClient, [&] { return !atHost.empty() && !atClient.empty(); }));
    EXPECT_EQ(atHost[0].channel, 0);
    EXPECT_EQ(atHost[0].data, Bytes("hello"));
    EXPECT_EQ(atClient[0].channel, 1);
    EXPECT_EQ(atClient[0].data, Bytes("snapshot"));

    EXPECT_FALSE(host->Send(peer, 0, std::vector<std::uint8_t>(kMaxDatagram + 1), Delivery::Reliable)) << "too long";
    EXPECT_FALSE(host->Send(peer + 100, 0, Bytes("x"), Delivery::Reliable)) << "nobody";
    EXPECT_FALSE(host->Send(peer, kChannelCount, Bytes("x"), Delivery::Reliable)) << "no such channel";

    client->Disconnect(hostPeer);
    // The "hello" event is still in the list and would end the wait below at once.
    atHost.clear();
    ASSERT_TRUE(PumpUntil(*host, *client, atHost, atClient, [&] { return !atHost.empty(); }));
    EXPECT_EQ(atHost[0].type, NetEventType::Disconnected);
    EXPECT_EQ(atHost[0].peer, peer);
    EXPECT_FALSE(host->Send(peer, 0, Bytes("x"), Delivery::Reliable)) << "a gone peer is nobody";
}

TEST_F(Endpoints, ASilentPeerIsNamedGoneWithinItsTimeout) {
    testsupport::UdpRelay relay(host->LocalPort(), {0, 0, 0});
    const PeerId peer = ConnectClient(relay.port());
    ASSERT_NE(peer, 0u);
    host->SetPeerTimeout(peer, 500);
    // The client's datagrams stop reaching the host, as when its process is killed.
    const auto cut = Clock::now();
    relay.Cut();
    // The host is passed as both ends, so the client is not polled and only the host's view
    // counts. The limit checked below is the 500 ms timeout plus a second of slack.
    ASSERT_TRUE(PumpUntil(*host, *host, atHost, atHost, [&] { return !atHost.empty(); }, 3000));
    EXPECT_EQ(atHost[0].type, NetEventType::Disconnected);
    EXPECT_LT(Clock::now() - cut, std::chrono::milliseconds(1500));
}

TEST_F(Endpoints, ReliableMessagesArriveInOrderThroughDelayAndLoss) {
    testsupport::UdpRelay relay(host->LocalPort(), {40, 10, 0.1}, 7);
    const PeerId peer = ConnectClient(relay.port());
    ASSERT_NE(peer, 0u);
    // All 50 are handed over before either end is polled again, so many are under way together and
    // loss or delay has a chance to disorder them.
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(host->Send(peer, 0, Bytes(std::to_string(i)), Delivery::Reliable));
    ASSERT_TRUE(PumpUntil(*host, *client, atHost, atClient, [&] { return atClient.size() >= 50; }, 8000))
        << atClient.size() << " of 50";
    // The message at index i must be number i, so a gap, a repeat or a swap among the first 50
    // fails here.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(atClient[i].data, Bytes(std::to_string(i)));
    // Without a dropped datagram the test would pass and prove nothing about loss.
    EXPECT_GT(relay.dropped(), 0u);
}
