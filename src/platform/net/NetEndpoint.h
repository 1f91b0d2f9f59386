#pragma once
// One end of the network: a host that peers connect to, or a client connected to one host.
// Datagrams over UDP, each sent on a channel either reliably (in order, resent until
// acknowledged) or unreliably (sequenced: a late datagram is dropped, never delivered after a
// newer one). Main thread only; nothing happens between Poll calls but the operating system
// queueing datagrams.
//
//   std::string error;
//   auto host = engine::net::Listen({"127.0.0.1", 7777}, 16, error);
//   engine::net::NetEvent event;
//   while (host->Poll(event, 0)) { ... }
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::net {

struct Address {
    std::string host;  // a name or a numeric address; "0.0.0.0" binds every interface
    std::uint16_t port = 0;
};

using PeerId = std::uint32_t;  // stable for a peer's connection; never reused within an endpoint

enum class NetEventType { Connected, Received, Disconnected };

struct NetEvent {
    NetEventType type = NetEventType::Received;
    PeerId peer = 0;
    int channel = 0;
    std::vector<std::uint8_t> data;  // the datagram; its capacity is kept between polls
};

enum class Delivery { Reliable, Unreliable };

struct NetStats {
    std::uint64_t bytesSent = 0, bytesReceived = 0;  // UDP payload, protocol overhead included
    std::uint64_t datagramsSent = 0, datagramsReceived = 0;
};

inline constexpr int kChannelCount = 2;       // 0: reliable messages, 1: per-step input and snapshots
inline constexpr std::size_t kMaxDatagram = 1200;  // what fits one UDP datagram on any path

class NetEndpoint {
public:
    virtual ~NetEndpoint() = default;
    // The next event, waiting at most `timeoutMs` (0: only what has arrived). False when none.
    virtual bool Poll(NetEvent& event, int timeoutMs) = 0;
    // Queues a datagram for `peer`; sent at the next Poll or Flush. False for an unknown peer or
    // a datagram over kMaxDatagram.
    virtual bool Send(PeerId peer, int channel, std::span<const std::uint8_t> data, Delivery delivery) = 0;
    virtual void Flush() = 0;
    // Ends a peer's connection; a Disconnected event follows.
    virtual void Disconnect(PeerId peer) = 0;
    // How long a silent peer stays connected before a Disconnected event names it.
    virtual void SetPeerTimeout(PeerId peer, int milliseconds) = 0;
    // The round-trip time the transport measures, in milliseconds.
    virtual int RoundTripMs(PeerId peer) const = 0;
    virtual std::string PeerName(PeerId peer) const = 0;  // "127.0.0.1:53012"
    virtual NetStats Stats() const = 0;
    // The port actually bound (Listen with port 0 picks a free one).
    virtual std::uint16_t LocalPort() const = 0;
};

// A host accepting up to `maxPeers` connections on `bind`. Null with the reason in `error`.
std::unique_ptr<NetEndpoint> Listen(const Address& bind, int maxPeers, std::string& error);
// A client starting to connect to `host`; a Connected (or, on failure, Disconnected) event
// tells how it went. Its one peer is the host.
std::unique_ptr<NetEndpoint> Connect(const Address& host, std::string& error);

}  // namespace engine::net
