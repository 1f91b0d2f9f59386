#pragma once
// Reading what the online host and its clients print.
#include <chrono>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/GameProcess.h"

namespace testsupport {

// The first line of `text` that holds `start`, from `start` on; "" when none does.
inline std::string Line(const std::string& text, const std::string& start) {
    const std::size_t at = text.find(start);
    if (at == std::string::npos) return {};
    return text.substr(at, text.find('\n', at) - at);
}

// The port a host said it listens on ("host: listening on 127.0.0.1:P"); 0 before it has.
inline int ListeningPort(const std::string& hostOutput) {
    std::smatch m;
    return std::regex_search(hostOutput, m, std::regex("listening on 127\\.0\\.0\\.1:(\\d+)")) ? std::stoi(m[1]) : 0;
}

// A headless host of online matches on the loopback, at a port it picks itself; `port` stays
// 0 when the host did not say within 10 s where it listens.
inline std::unique_ptr<GameProcess> StartHeadlessHost(const std::string& binary, int level, int seed, const std::string& wait,
                                                      const std::string& outFile, int& port) {
    auto host = std::make_unique<GameProcess>(
        binary,
        std::vector<std::string>{"--headless", "--host", "--port", "0", "--level", std::to_string(level), "--seed",
                                 std::to_string(seed), "--wait", wait},
        outFile);
    port = host->AwaitOutput("host: listening on", 10) ? ListeningPort(host->Output()) : 0;
    return host;
}

// A headless bot client joining the host at `port` on the loopback as `name`.
inline std::unique_ptr<GameProcess> StartBotClient(const std::string& binary, int port, const std::string& name,
                                                   const std::string& outFile) {
    return std::make_unique<GameProcess>(
        binary, std::vector<std::string>{"--headless", "--join", "127.0.0.1:" + std::to_string(port), "--name", name, "--autoplay"},
        outFile);
}

// Kills a client half a second into the match and waits for the host to give its seat to
// the AI: the seconds that took (printed), or -1 when the host did not say so within 10 s.
inline double KillAndAwaitTheAi(const GameProcess& host, GameProcess& client, const std::string& name) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto killed = std::chrono::steady_clock::now();
    client.Kill();
    if (!host.AwaitOutput("host: " + name + " left; the AI plays the seat", 10)) return -1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count();
    std::printf("the killed client's seat went to the AI after %.2f s\n", seconds);
    return seconds;
}

}  // namespace testsupport
