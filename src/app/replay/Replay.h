#pragma once
// A replay: what a match needs to be played again, step for step. The header names the
// format and game versions, the edition, how it was played (in the window from its first
// step, or as a headless level match), the level, the seed, autoplay, the screen, and the
// profile values the game reads (every preference key and record of the key catalogue that
// the profile held); then the input of every fixed step, as runs of equal steps.
//
// The file is text, one entry a line:
//   nightchase-replay 1
//   game 0.1.0
//   edition chinese
//   mode window            (or: headless)
//   level 2                (0: the window began on the main menu)
//   match 1                (the window run's match it reports: its timeline and result)
//   side -1               (a headless match's forced side: -1 none, 0 killer, 1 survivor)
//   seed 5
//   autoplay 1
//   screen 1280 720
//   pref i Money 120       (i, f or s, the key, the value; strings hex-encoded)
//   record SkinData 7b7d   (the key, the JSON hex-encoded)
//   steps 2041             (the number of steps that follow, in runs)
//   run 12                 (12 steps without input)
//   run 1 D 640 360 U 640 360
// Events: D x y (press), M x y (move), U x y (release), K key (key down), R key (repeat),
// k key (key up), T hex (typed text), S notches (wheel), P x y (the pad's stick moved to),
// B n / b n (pad button down / up). Coordinates are screen points, written exactly.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kReplayFormatVersion = 1;
// Limits a file must keep to (a damaged or hostile file is refused, not obeyed).
inline constexpr long kMaxReplaySteps = 60L * 60 * 60;  // an hour of play
inline constexpr std::size_t kMaxEventsPerStep = 256;

// The version of this build of the game.
std::string_view GameVersion();

struct ReplayPref {
    char type = 'i';  // 'i', 'f' or 's'
    std::string key;
    std::string value;  // as written by the store's own text form
};

struct ReplayRecord {
    std::string key;
    std::string json;
};

struct Replay {
    int formatVersion = kReplayFormatVersion;
    std::string gameVersion;
    bool chineseEdition = true;
    bool window = true;  // recorded in the window from its first step; else a headless level match
    int level = 0;  // the level it started (0: a window run that began on the main menu)
    int match = 1;  // a window run's match whose timeline the replay reports (1: the first)
    int side = -1;  // a headless match's forced side: -1 none, 0 the killer, 1 a survivor
    std::uint32_t seed = 1;
    bool autoplay = false;
    int screenWidth = 1280, screenHeight = 720;
    std::vector<ReplayPref> prefs;
    std::vector<ReplayRecord> records;
    // The encoded input of each step ("" when there was none).
    std::vector<std::string> steps;
};

// The file's text.
std::string ReplayText(const Replay& replay);
// Reads a replay; on failure nullopt and `error` naming the line and what is wrong.
std::optional<Replay> ParseReplay(std::string_view text, std::string& error);
// Reads the file; `error` names the file too. A replay of another game version is refused
// with a message naming both versions.
std::optional<Replay> LoadReplay(const std::string& path, std::string& error);
bool SaveReplay(const Replay& replay, const std::string& path, std::string& error);
// The profile's replays folder keeps the newest this many.
inline constexpr std::size_t kKeptReplays = 20;
// Saves the replay in `folder` (made when missing) under a name that sorts by time, then
// removes the oldest files beyond kKeptReplays. The path written, or empty on failure.
std::string KeepReplay(const Replay& replay, const std::string& folder, std::string& error);

// Encodes the input the engine was fed each step. It remembers what was held at the last
// step, so that releases (which the event list does not keep) are written too.
class StepInputRecorder {
public:
    std::string Encode();

private:
    std::array<bool, 256> keysHeld_{};
    std::array<bool, 16> padHeld_{};
    float stickX_ = 0, stickY_ = 0;
};
// The same input fed back to the engine.
void FeedStepInput(std::string_view encoded);

// The profile's values of the key catalogue, and putting them into the stores in use.
void SnapshotProfile(Replay& replay);
void RestoreProfile(const Replay& replay);
