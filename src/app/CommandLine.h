#pragma once
// The command line of `nightchase`: every option, its value and its help line in one table.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Width x height in pixels, as "1920x1080" on the command line.
struct PixelArea {
    int width = 0;
    int height = 0;
};

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<int> frames;     // run this many frames, then quit
    std::uint32_t seed = 1;
    std::optional<std::string> profile;
    std::optional<int> level;  // start this level (from 1) instead of the main menu
    bool autoplay = false;     // the player's character is driven by the autoplay policy
    std::optional<std::string> screenshot;  // save the window's picture here, then quit
    bool chineseEdition = true;             // --edition chinese|international
    std::optional<std::string> input;       // a script of timed pointer and key events
    std::optional<std::string> soundLog;    // write every sound cue here (time, id, channel)
    std::optional<std::string> timeline;    // the window's matches' timelines are appended here
    std::optional<PixelArea> windowSize;    // --window WxH: the window's first size
    std::optional<PixelArea> scenePixels;   // --scene-pixels WxH: the 3D scene's pixel cap (0x0: none)
    std::optional<bool> playerIsKiller;     // --side killer|survivor: the player's forced side
    std::optional<int> balance;             // --balance N: N matches per level and side
    std::optional<int> firstLevel;          // --levels A-B of a balance sweep
    std::optional<int> lastLevel;
    std::optional<std::string> csv;         // the sweep's figures as CSV
    std::optional<int> jobs;                // the sweep's worker processes
    // Online matches: --host [--bind ADDR] [--port P] [--rooms K] [--wait S] [--serve], or
    // --join HOST:PORT [--name NAME].
    bool host = false;
    std::optional<std::string> bind;
    std::optional<int> port;
    std::optional<int> rooms;
    std::optional<float> waitSeconds;
    bool serve = false;
    std::optional<std::string> join;  // "HOST:PORT"
    std::optional<std::string> name;
    std::optional<bool> localAds;           // --ads off|local, over the service settings' choice
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();
