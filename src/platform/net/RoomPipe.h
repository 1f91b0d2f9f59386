#pragma once
// A room played in a process of its own: its parent holds the network and hands the room's
// peers' traffic over a socket pair, framed. The child sees an ordinary NetEndpoint; the
// parent reads what the child sends with RoomPipe.
//
//   int fds[2]; socketpair(AF_UNIX, SOCK_STREAM, 0, fds);
//   child:  auto endpoint = EndpointOverPipe(fds[1], port);   parent: RoomPipe pipe(fds[0]);
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/net/NetEndpoint.h"

namespace engine::net {

enum class PipeFrame : std::uint8_t {
    // parent to child
    Connected = 1,  // data: the peer's name ("127.0.0.1:53012")
    Received,
    Disconnected,
    // child to parent
    Send,
    Disconnect,
    Timeout,  // channel-free: the milliseconds in `value`
    Closed,   // the room takes no more peers
};

struct PipeMessage {
    PipeFrame frame = PipeFrame::Received;
    PeerId peer = 0;
    std::uint8_t channel = 0;
    bool reliable = false;
    std::uint32_t value = 0;
    std::vector<std::uint8_t> data;
};

// The parent's end: frames out to the child, frames in from it.
class RoomPipe {
public:
    explicit RoomPipe(int fd) : fd_(fd) {}
    ~RoomPipe();
    RoomPipe(const RoomPipe&) = delete;
    RoomPipe& operator=(const RoomPipe&) = delete;

    bool Write(const PipeMessage& m);
    // The next whole frame that has arrived, without waiting. False when none (or the child
    // closed its end: then `closed()` says so).
    bool Read(PipeMessage& m);
    bool closed() const { return closed_; }
    int fd() const { return fd_; }

private:
    int fd_;
    std::vector<std::uint8_t> in_, out_;
    bool closed_ = false;
};

// The child's end, as an endpoint whose peers are the room's players.
std::unique_ptr<NetEndpoint> EndpointOverPipe(int fd, std::uint16_t hostPort);
// Tells the parent, through the child's endpoint, that the room takes no more peers.
void CloseRoom(NetEndpoint& endpoint);

}  // namespace engine::net
