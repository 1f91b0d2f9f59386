#pragma once
// A headless host of online matches for tests, on the loopback at a port it picks itself
// (read from the line it prints), and the first line of a process's output that starts so.
#include <chrono>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/GameProcess.h"

namespace testsupport {

// `port` stays 0 when the host did not say within 10 s where it listens.
inline std::unique_ptr<GameProcess> StartHeadlessHost(const std::string& binary, int level, int seed, const std::string& wait,
                                                      const std::string& outFile, int& port) {
    auto host = std::make_unique<GameProcess>(
        binary,
        std::vector<std::string>{"--headless", "--host", "--port", "0", "--level", std::to_string(level), "--seed",
                                 std::to_string(seed), "--wait", wait},
        outFile);
    port = 0;
    if (!host->AwaitOutput("host: listening on", 10)) return host;
    std::smatch m;
    const std::string out = host->Output();
    if (std::regex_search(out, m, std::regex("listening on 127\\.0\\.0\\.1:(\\d+)"))) port = std::stoi(m[1]);
    return host;
}

// The first line of `text` from where `start` is found; empty when it is not.
inline std::string LineFrom(const std::string& text, const std::string& start) {
    const std::size_t at = text.find(start);
    if (at == std::string::npos) return {};
    return text.substr(at, text.find('\n', at) - at);
}

}  // namespace testsupport
