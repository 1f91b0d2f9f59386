#pragma once
// A UDP relay on the loopback that stands between one client and one host and treats each
// datagram as a bad network would: a delay (mean and spread, uniform) and a chance of loss,
// each way. It runs on a thread of its own until destroyed. The kernel's own delay tools are
// not at hand in the tests; this is enough for a game's netcode.
//
//   testsupport::UdpRelay relay(hostPort, {100, 20, 0.02});
//   connect the client to 127.0.0.1:relay.port()
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <queue>
#include <random>
#include <thread>
#include <vector>

namespace testsupport {

struct BadNetwork {
    int delayMs = 0, jitterMs = 0;
    double loss = 0;  // 0 .. 1, each way
};

class UdpRelay {
public:
    UdpRelay(std::uint16_t hostPort, BadNetwork network, unsigned seed = 1) : network_(network), random_(seed) {
        socket_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a = Loopback(0);
        ::bind(socket_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        host_ = Loopback(hostPort);
        thread_ = std::thread([this] { Run(); });
    }
    ~UdpRelay() {
        stop_ = true;
        thread_.join();
        ::close(socket_);
    }
    std::uint16_t port() const { return port_; }
    std::uint64_t dropped() const { return dropped_; }
    std::uint64_t forwarded() const { return forwarded_; }
    // From now on nothing passes either way: a peer that vanished without a word.
    void Cut() { cut_ = true; }

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        Clock::time_point due;
        sockaddr_in to;
        std::vector<std::uint8_t> bytes;
        bool operator>(const Pending& o) const { return due > o.due; }
    };

    static sockaddr_in Loopback(std::uint16_t port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }
    static bool Same(const sockaddr_in& a, const sockaddr_in& b) {
        return a.sin_port == b.sin_port && a.sin_addr.s_addr == b.sin_addr.s_addr;
    }

    void Run() {
        std::vector<std::uint8_t> buffer(2048);
        while (!stop_) {
            pollfd p{socket_, POLLIN, 0};
            ::poll(&p, 1, 1);
            while (true) {
                sockaddr_in from{};
                socklen_t len = sizeof from;
                const ssize_t n = ::recvfrom(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &len);
                if (n < 0) break;
                // Datagrams from the host go to the client; anything else is the client.
                const bool fromHost = Same(from, host_);
                if (!fromHost) client_ = from, haveClient_ = true;
                if (fromHost && !haveClient_) continue;
                if (cut_ || std::uniform_real_distribution<double>(0, 1)(random_) < network_.loss) {
                    ++dropped_;
                    continue;
                }
                const int jitter = network_.jitterMs ? std::uniform_int_distribution<int>(-network_.jitterMs, network_.jitterMs)(random_) : 0;
                const auto due = Clock::now() + std::chrono::milliseconds(std::max(0, network_.delayMs + jitter));
                queue_.push({due, fromHost ? client_ : host_, std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + n)});
            }
            while (!queue_.empty() && queue_.top().due <= Clock::now()) {
                const Pending& d = queue_.top();
                ::sendto(socket_, d.bytes.data(), d.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&d.to), sizeof d.to);
                ++forwarded_;
                queue_.pop();
            }
        }
    }

    BadNetwork network_;
    std::mt19937 random_;
    int socket_ = -1;
    std::uint16_t port_ = 0;
    sockaddr_in host_{}, client_{};
    bool haveClient_ = false;
    std::priority_queue<Pending, std::vector<Pending>, std::greater<>> queue_;
    std::atomic<bool> stop_{false}, cut_{false};
    std::atomic<std::uint64_t> dropped_{0}, forwarded_{0};
    std::thread thread_;
};

}  // namespace testsupport
