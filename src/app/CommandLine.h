#pragma once
// The command line of `nightchase`: every option, its value and its help line in one table.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<int> frames;     // run this many frames, then quit
    std::uint32_t seed = 1;
    std::optional<std::string> profile;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();
