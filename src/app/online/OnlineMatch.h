#pragma once
// Online matches: `nightchase --host` plays the authoritative match of a room at the fixed
// step and `nightchase --join HOST:PORT` takes a seat in it (headless, a bot: `--autoplay`).
// Remote players take survivor seats in join order; the killer is drawn among all the
// characters as in any match, so a remote player may become the killer. Seats nobody holds,
// and the seat of a player who leaves or goes silent, are played by the AI.
#include <cstdint>
#include <string>

struct HostOptions {
    std::string bind = "127.0.0.1";  // only this machine unless told otherwise
    std::uint16_t port = 7777;       // 0: any free port (printed)
    int level = 2;
    std::uint32_t seed = 1;
    int rooms = 1;
    float waitSeconds = 10;  // after the first join, the match starts without a full room
    bool serve = false;      // keep serving rooms after the last is done
    std::string gameVersion;
    // For measuring rooms: start with no remote player, end after this many steps (0: never).
    bool startWithoutPlayers = false;
    std::uint32_t stopAfterSteps = 0;
};

struct ClientOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 7777;
    std::string name;  // cleaned as the name entry cleans it
    std::string flag;  // the player's country code
    std::string gameVersion;
};

struct Options;
// The host's options as the command line gives them (the headless host's and the window's).
HostOptions HostOptionsFrom(const Options& options);
// What the command line's --join HOST:PORT and --name ask for, with this game's version.
ClientOptions ClientOptionsOf(const Options& options);

// Runs rooms until the last is done (or for ever with `serve`); each room prints its
// timeline as a headless match does. 0 when every room ended, 3 when the host cannot start.
int RunOnlineHost(const HostOptions& options);
// Joins, plays the seat as a bot, prints the host's timeline lines as they arrive and the
// result. 0 when the client's side won, 1 when it lost, 3 when it could not join or the host
// went away.
int RunOnlineClient(const ClientOptions& options);
