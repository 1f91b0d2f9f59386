#pragma once
// An endpoint that speaks the online protocol: messages out (reliable ones on channel 0,
// per-step ones unreliable on channel 1), datagrams in decoded, the refused ones counted.
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "app/online/Protocol.h"
#include "platform/net/NetEndpoint.h"

namespace online {

// The transport's words, as the host and the clients use them.
using engine::net::Delivery;
using engine::net::NetEvent;
using engine::net::NetEventType;
using engine::net::PeerId;

// Milliseconds until `due`, rounded up so that a wait never spins on a step less than a
// millisecond away (the step is then at most that late); 0 when it is due, at most `cap`.
inline int MillisecondsUntil(std::chrono::steady_clock::time_point due, int cap) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - std::chrono::steady_clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, cap));
}

class MessageLink {
public:
    explicit MessageLink(std::unique_ptr<engine::net::NetEndpoint> endpoint) : endpoint_(std::move(endpoint)) {}

    void Send(engine::net::PeerId peer, const Message& message, engine::net::Delivery delivery) {
        Encode(message, buffer_);
        endpoint_->Send(peer, delivery == engine::net::Delivery::Reliable ? 0 : 1, buffer_, delivery);
    }

    // The next event, waiting at most `timeoutMs`. A received datagram is decoded into
    // `message`, which stays empty when the datagram is refused (and counted).
    bool Poll(engine::net::NetEvent& event, std::optional<Message>& message, int timeoutMs) {
        message.reset();
        if (!endpoint_->Poll(event, timeoutMs)) return false;
        if (event.type != engine::net::NetEventType::Received) return true;
        DecodeError error = DecodeError::None;
        message = Decode(event.data, error);
        if (!message) (error == DecodeError::Oversized ? counts_.oversized : counts_.malformed)++;
        return true;
    }

    engine::net::NetEndpoint& endpoint() { return *endpoint_; }
    PacketCounts& counts() { return counts_; }

private:
    std::unique_ptr<engine::net::NetEndpoint> endpoint_;
    std::vector<std::uint8_t> buffer_;
    PacketCounts counts_;
};

}  // namespace online
