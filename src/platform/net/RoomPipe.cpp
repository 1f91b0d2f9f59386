/*
 * Carries the calls and events of a NetEndpoint over a local stream socket, as frames with a fixed
 * header and variable data. PipeEndpoint turns sends, disconnects and time-outs into frames for
 * its parent, and turns the parent's frames back into events. RoomPipe reads and writes the same
 * frames as plain messages. Both ends share Encode and WriteAll for output, and Fill and Take for
 * input. A stream keeps no message borders, so each end holds unfinished input in a buffer until a
 * whole frame is there.
 */
#include "platform/net/RoomPipe.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <unordered_map>

namespace engine::net {
namespace {

// 13 bytes; the data length takes the last two, at offsets 11 and 12.
constexpr std::size_t kHeader = 1 + 4 + 1 + 1 + 4 + 2;  // frame, peer, channel, reliable, value, length

// Lowest byte first, whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
std::uint32_t Get32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The field order and widths must match the offsets Take reads and the sum in kHeader.
void Encode(const PipeMessage& m, std::vector<std::uint8_t>& out) {
    out.clear();
    out.push_back(static_cast<std::uint8_t>(m.frame));
    Put32(out, m.peer);
    out.push_back(m.channel);
    out.push_back(m.reliable ? 1 : 0);
    Put32(out, m.value);
    // The length field has 16 bits, so data is limited to 65535 bytes and the length written
    // agrees with the bytes that follow.
    const std::size_t n = std::min<std::size_t>(m.data.size(), 0xFFFF);
    out.push_back(static_cast<std::uint8_t>(n));
    out.push_back(static_cast<std::uint8_t>(n >> 8));
    out.insert(out.end(), m.data.begin(), m.data.begin() + static_cast<std::ptrdiff_t>(n));
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // The socket may accept part of the bytes, so the loop goes on from what was taken.
        // MSG_NOSIGNAL turns a closed other end into an error return instead of a SIGPIPE that
        // would end the process.
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads what has arrived into `in`; false when the other end has gone.
bool Fill(int fd, std::vector<std::uint8_t>& in) {
    std::uint8_t chunk[4096];
    while (true) {
        // Does not wait even on a blocking socket, so the loop ends once the socket is drained.
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0) {
            in.insert(in.end(), chunk, chunk + n);
            continue;
        }
        // Zero is an orderly close by the other end. Bytes appended before it stay in the buffer
        // for Take.
        if (n == 0) return false;
        // Nothing more to read, or an interrupting signal, still counts as connected; the caller
        // can try again later.
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    }
}

// One whole frame from the front of `in`, taken off it.
bool Take(std::vector<std::uint8_t>& in, PipeMessage& m) {
    if (in.size() < kHeader) return false;
    // Bytes 0x2C and 0x01 give 300, so the whole frame takes 313 bytes. Until they have arrived,
    // the buffer is left untouched.
    const std::size_t n = in[kHeader - 2] | (in[kHeader - 1] << 8);
    if (in.size() < kHeader + n) return false;
    m.frame = static_cast<PipeFrame>(in[0]);
    m.peer = Get32(&in[1]);
    m.channel = in[5];
    m.reliable = in[6] != 0;
    m.value = Get32(&in[7]);
    m.data.assign(in.begin() + kHeader, in.begin() + static_cast<std::ptrdiff_t>(kHeader + n));
    // The next frame now starts at offset 0, which the fixed offsets above rely on.
    in.erase(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(kHeader + n));
    return true;
}

// Owns the socket. Its names_ map doubles as the list of connected peers: a Connected frame adds
// one and a Disconnected frame removes it.
class PipeEndpoint final : public NetEndpoint {
public:
    PipeEndpoint(int fd, std::uint16_t port) : fd_(fd), port_(port) {}
    ~PipeEndpoint() override { ::close(fd_); }

    bool Poll(NetEvent& event, int timeoutMs) override {
        PipeMessage m;
        while (true) {
            // Frames already buffered come first: poll() watches the socket and would not wake for
            // bytes read earlier.
            if (Take(in_, m)) {
                if (Deliver(m, event)) return true;
                continue;
            }
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, timeoutMs < 0 ? 0 : timeoutMs) <= 0) return false;
            if (!Fill(fd_, in_)) {
                // The parent is gone: what came whole is still delivered, a cut frame never
                // completes (waiting for it would spin here for ever).
                while (Take(in_, m))
                    if (Deliver(m, event)) return true;
                return false;
            }
            // The full wait is spent once. If the bytes just read do not complete a frame, the
            // call soon returns false and a later Poll carries on from the buffer.
            timeoutMs = 0;
        }
    }

    bool Send(PeerId peer, int channel, std::span<const std::uint8_t> data, Delivery delivery) override {
        if (!names_.count(peer) || data.size() > kMaxDatagram) return false;
        PipeMessage m{PipeFrame::Send, peer, static_cast<std::uint8_t>(channel), delivery == Delivery::Reliable, 0,
                      std::vector<std::uint8_t>(data.begin(), data.end())};
        stats_.bytesSent += data.size();
        ++stats_.datagramsSent;
        return Write(m);
    }
    // Write hands frames straight to the socket, so nothing is queued here.
    void Flush() override {}
    // The peer stays in names_ until the parent answers with a Disconnected frame.
    void Disconnect(PeerId peer) override { Write({PipeFrame::Disconnect, peer, 0, false, 0, {}}); }
    void SetPeerTimeout(PeerId peer, int ms) override { Write({PipeFrame::Timeout, peer, 0, false, static_cast<std::uint32_t>(ms), {}}); }
    int RoundTripMs(PeerId) const override { return 0; }
    std::string PeerName(PeerId peer) const override {
        auto it = names_.find(peer);
        return it == names_.end() ? "?" : it->second;
    }
    NetStats Stats() const override { return stats_; }
    std::uint16_t LocalPort() const override { return port_; }

    bool Write(const PipeMessage& m) {
        Encode(m, out_);
        return WriteAll(fd_, out_);
    }

private:
    // Updates the names and statistics and fills the event. False means the frame gives no event,
    // and Poll moves on to the next one.
    bool Deliver(PipeMessage& m, NetEvent& event) {
        event.peer = m.peer;
        event.channel = m.channel;
        switch (m.frame) {
            case PipeFrame::Connected:
                // A Connected frame's data is the peer's printable name.
                names_[m.peer] = std::string(m.data.begin(), m.data.end());
                event.type = NetEventType::Connected;
                event.data.clear();
                return true;
            case PipeFrame::Received:
                event.type = NetEventType::Received;
                stats_.bytesReceived += m.data.size();
                ++stats_.datagramsReceived;
                // Swapping hands the bytes over without copying them.
                event.data.swap(m.data);
                return true;
            case PipeFrame::Disconnected:
                // From here PeerName gives "?" for this peer and Send refuses it, even while the
                // caller handles the event.
                names_.erase(m.peer);
                event.type = NetEventType::Disconnected;
                event.data.clear();
                return true;
            default: return false;  // not a parent's frame
        }
    }

    int fd_;
    std::uint16_t port_;
    std::vector<std::uint8_t> in_, out_;
    std::unordered_map<PeerId, std::string> names_;
    NetStats stats_;
};

}  // namespace

RoomPipe::~RoomPipe() { ::close(fd_); }

bool RoomPipe::Write(const PipeMessage& m) {
    Encode(m, out_);
    return WriteAll(fd_, out_);
}

// Does not wait: false means no whole frame is there yet. After the other end closes, frames that
// arrived whole still come out, one per call, and the socket is not read again.
bool RoomPipe::Read(PipeMessage& m) {
    if (Take(in_, m)) return true;
    if (!closed_ && !Fill(fd_, in_)) closed_ = true;
    return Take(in_, m);
}

// The endpoint takes over the descriptor and closes it; hostPort is just what LocalPort reports.
std::unique_ptr<NetEndpoint> EndpointOverPipe(int fd, std::uint16_t hostPort) { return std::make_unique<PipeEndpoint>(fd, hostPort); }

// Does nothing for an endpoint that is not a pipe, so callers need not know which kind they hold.
void CloseRoom(NetEndpoint& endpoint) {
    if (auto* pipe = dynamic_cast<PipeEndpoint*>(&endpoint)) pipe->Write({PipeFrame::Closed, 0, 0, false, 0, {}});
}

}  // namespace engine::net
