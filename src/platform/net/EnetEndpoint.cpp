// The endpoints on ENet: one ENetHost each, peers named by ids of our own (kept in the
// ENet peer's data field) so that a reused ENet peer slot never reads as the old peer.
#include <enet/enet.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/net/NetEndpoint.h"

namespace engine::net {
namespace {

// ENet is started once per process and the outcome is kept: after a failure, later calls report
// the same error without trying again. Shutdown is left to process exit, so it does not depend on
// which endpoint goes last.
bool StartEnet(std::string& error) {
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] {
        started = enet_initialize() == 0;
        if (started) std::atexit(enet_deinitialize);
    });
    if (!started) error = "the network library could not start";
    return started;
}

bool Resolve(const Address& address, ENetAddress& out, std::string& error) {
    out.port = address.port;
    if (address.host.empty() || address.host == "0.0.0.0") {
        out.host = ENET_HOST_ANY;
        return true;
    }
    if (enet_address_set_host(&out, address.host.c_str()) != 0) {
        error = "cannot resolve the address \"" + address.host + "\"";
        return false;
    }
    return true;
}

// Owns the ENet host and maps our ids to its peers. The id also sits in the peer's data field,
// where null means not tracked. Track adds an entry, and Poll removes it when the disconnect
// arrives.
class EnetEndpoint final : public NetEndpoint {
public:
    explicit EnetEndpoint(ENetHost* host) : host_(host) {}
    ~EnetEndpoint() override {
        // Tells each remaining peer at once, without waiting for an answer. This has to precede
        // destroying the host, which frees the peers.
        for (auto& [id, peer] : peers_) enet_peer_disconnect_now(peer, 0);
        enet_host_destroy(host_);
    }

    ENetPeer* Track(ENetPeer* peer) {
        const PeerId id = nextId_++;
        // The number itself is stored in the pointer, so nothing is allocated or freed. Ids start
        // at 1, so a tracked peer's data is not null.
        peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
        peers_[id] = peer;
        return peer;
    }

    bool Poll(NetEvent& event, int timeoutMs) override {
        ENetEvent e;
        // A negative timeout becomes 0; cast directly to unsigned, -1 would wait about 49 days.
        while (enet_host_service(host_, &e, static_cast<enet_uint32>(timeoutMs < 0 ? 0 : timeoutMs)) > 0) {
            if (e.type == ENET_EVENT_TYPE_CONNECT) {
                // A peer we connected to was tracked in Connect and keeps that id.
                if (!e.peer->data) Track(e.peer);  // a peer that connected to us
                event.type = NetEventType::Connected;
                event.peer = IdOf(e.peer);
                event.data.clear();
                return true;
            }
            if (e.type == ENET_EVENT_TYPE_RECEIVE) {
                event.type = NetEventType::Received;
                event.peer = IdOf(e.peer);
                event.channel = e.channelID;
                event.data.assign(e.packet->data, e.packet->data + e.packet->dataLength);
                // A received packet belongs to the caller, so it is freed once its bytes are
                // copied.
                enet_packet_destroy(e.packet);
                return true;
            }
            if (e.type == ENET_EVENT_TYPE_DISCONNECT) {
                event.type = NetEventType::Disconnected;
                event.peer = IdOf(e.peer);
                event.data.clear();
                peers_.erase(event.peer);
                // ENet reuses peer slots. If the old id stayed here, the next connection in this
                // slot would look tracked and take over that id.
                e.peer->data = nullptr;
                return true;
            }
            timeoutMs = 0;
        }
        return false;
    }

    bool Send(PeerId id, int channel, std::span<const std::uint8_t> data, Delivery delivery) override {
        ENetPeer* peer = Find(id);
        // The channel is checked before it is narrowed to a byte, where 256 would turn into 0.
        if (!peer || data.size() > kMaxDatagram || channel < 0 || channel >= kChannelCount) return false;
        ENetPacket* packet = enet_packet_create(data.data(), data.size(), delivery == Delivery::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        if (!packet) return false;
        if (enet_peer_send(peer, static_cast<enet_uint8>(channel), packet) != 0) {
            // ENet takes over the packet only when the send succeeds; otherwise it must be freed
            // here.
            enet_packet_destroy(packet);
            return false;
        }
        return true;
    }

    void Flush() override { enet_host_flush(host_); }

    // The entry in peers_ is not erased here; Poll does that when ENet reports the disconnect.
    void Disconnect(PeerId id) override {
        // After what is queued for it: a refusal still reaches the peer it refuses.
        if (ENetPeer* peer = Find(id)) enet_peer_disconnect_later(peer, 0);
    }

    // The ping interval is a fifth of the time-out but at least 50 ms: 10000 ms pings every 2000
    // ms, and 100 ms every 50 ms rather than 20.
    void SetPeerTimeout(PeerId id, int milliseconds) override {
        ENetPeer* peer = Find(id);
        if (!peer) return;
        // A silent peer is noticed only when a ping goes unanswered: ping often enough that
        // the time-out is the wait, not the ping's interval.
        enet_peer_ping_interval(peer, static_cast<enet_uint32>(std::max(50, milliseconds / 5)));
        // Equal minimum and maximum make the wait the same whatever the round-trip time. A zero
        // argument selects ENet's default for that value.
        enet_peer_timeout(peer, 0, static_cast<enet_uint32>(milliseconds), static_cast<enet_uint32>(milliseconds));
    }

    int RoundTripMs(PeerId id) const override {
        const ENetPeer* peer = Find(id);
        return peer ? static_cast<int>(peer->roundTripTime) : 0;
    }

    std::string PeerName(PeerId id) const override {
        const ENetPeer* peer = Find(id);
        if (!peer) return "?";
        char ip[64] = {};
        enet_address_get_host_ip(&peer->address, ip, sizeof ip);
        return std::string(ip) + ":" + std::to_string(peer->address.port);
    }

    NetStats Stats() const override {
        return {host_->totalSentData, host_->totalReceivedData, host_->totalSentPackets, host_->totalReceivedPackets};
    }

    std::uint16_t LocalPort() const override { return host_->address.port; }

private:
    // Gives 0, the id of no peer, when the data field is null.
    static PeerId IdOf(const ENetPeer* peer) { return static_cast<PeerId>(reinterpret_cast<std::uintptr_t>(peer->data)); }
    ENetPeer* Find(PeerId id) const {
        auto it = peers_.find(id);
        return it == peers_.end() ? nullptr : it->second;
    }

    ENetHost* host_;
    std::unordered_map<PeerId, ENetPeer*> peers_;
    PeerId nextId_ = 1;  // 0 is no peer
};

}  // namespace

std::unique_ptr<NetEndpoint> Listen(const Address& bind, int maxPeers, std::string& error) {
    if (!StartEnet(error)) return nullptr;
    ENetAddress address{};
    if (!Resolve(bind, address, error)) return nullptr;
    // The two zeros leave incoming and outgoing bandwidth unlimited.
    ENetHost* host = enet_host_create(&address, static_cast<size_t>(maxPeers), kChannelCount, 0, 0);
    if (!host) {
        error = "cannot listen on " + (bind.host.empty() ? std::string("*") : bind.host) + ":" + std::to_string(bind.port) +
                " (the port may be taken)";
        return nullptr;
    }
    return std::make_unique<EnetEndpoint>(host);
}

std::unique_ptr<NetEndpoint> Connect(const Address& hostAddress, std::string& error) {
    if (!StartEnet(error)) return nullptr;
    ENetAddress address{};
    if (!Resolve(hostAddress, address, error)) return nullptr;
    // Without an address to bind, the host is a client that takes no incoming connections; its
    // single slot is for the server.
    ENetHost* host = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
    if (!host) {
        error = "cannot open a network socket";
        return nullptr;
    }
    // The endpoint takes the host before the connection is tried, so the error return below also
    // destroys the host.
    auto endpoint = std::make_unique<EnetEndpoint>(host);
    ENetPeer* peer = enet_host_connect(host, &address, kChannelCount, 0);
    if (!peer) {
        error = "cannot start connecting to " + hostAddress.host + ":" + std::to_string(hostAddress.port);
        return nullptr;
    }
    // Tracked before the outcome is known, so the Connected or Disconnected event that follows
    // carries this id.
    endpoint->Track(peer);
    return endpoint;
}

}  // namespace engine::net
