// Replays: the file's form (runs of equal steps, exact coordinates), the files it refuses and
// how it says why, and under Xvfb a window match recorded free-running that a headless replay
// and a replay in the window play to the same timeline.
#include <algorithm>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameWindowFixture.h"
#include "app/replay/Replay.h"
#include "platform/input/Input.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// The rest of the first line of `text` that starts with `prefix`; empty when none does.
std::string LineAfter(const std::string& text, const std::string& prefix) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    return {};
}

// Process `pid` runs and was started with `argument` (not another that took its number).
bool RunsWith(int pid, const std::string& argument) {
    std::string arguments = ReadFile("/proc/" + std::to_string(pid) + "/cmdline");
    std::replace(arguments.begin(), arguments.end(), '\0', ' ');
    return arguments.find(argument) != std::string::npos;
}

Replay Sample() {
    Replay r;
    r.gameVersion = std::string(GameVersion());
    r.level = 2;
    r.seed = 6;
    r.autoplay = true;
    r.prefs = {{'i', "Money", "120"}, {'f', "SoundVolume", "0.25"}, {'s', "UserName", "Mo Li\nnew line"}};
    r.records = {{"SkinData", R"({"a": [1, 2]})"}};
    r.steps = {"", "", "", "D 640.5 200.25 U 640.5 200.25", "", "M 1 2", "M 1 2"};
    return r;
}

TEST(ReplayFile, RoundTripsWithRunsOfEqualSteps) {
    const Replay r = Sample();
    const std::string text = ReplayText(r);
    EXPECT_NE(text.find("\nrun 3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nrun 2 M 1 2\n"), std::string::npos) << text;
    std::string error;
    const std::optional<Replay> back = ParseReplay(text, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->steps, r.steps);
    EXPECT_EQ(back->seed, 6u);
    EXPECT_EQ(back->level, 2);
    EXPECT_TRUE(back->autoplay);
    ASSERT_EQ(back->prefs.size(), 3u);
    EXPECT_EQ(back->prefs[2].value, "Mo Li\nnew line");
    ASSERT_EQ(back->records.size(), 1u);
    EXPECT_EQ(back->records[0].json, r.records[0].json);
}

TEST(ReplayFile, EachStepsInputIsFedBackExactlyReleasesToo) {
    using engine::Input;
    using engine::Key;
    StepInputRecorder recorder;
    std::vector<std::string> steps;
    Input::Reset();
    Input::BeginFrame();
    Input::PointerDown({640.3f, 99.7f});
    Input::PointerMove({1.0f / 3.0f, 2});
    Input::TypeText("空 x");
    Input::KeyDown(Key::W);
    Input::PadStick({0.25f, -1});
    steps.push_back(recorder.Encode());
    Input::BeginFrame();
    steps.push_back(recorder.Encode());  // all held: nothing new
    Input::BeginFrame();
    Input::KeyUp(Key::W);
    Input::KeyDown(Key::Space);
    Input::KeyUp(Key::Space);  // down and up within one step
    Input::PointerUp({1, 2});
    steps.push_back(recorder.Encode());
    EXPECT_EQ(steps[1], "");
    EXPECT_NE(steps[2].find("k " + std::to_string(static_cast<int>(Key::W))), std::string::npos) << steps[2];
    EXPECT_NE(steps[2].find("k " + std::to_string(static_cast<int>(Key::Space))), std::string::npos) << steps[2];

    Input::Reset();
    StepInputRecorder again;
    for (const std::string& step : steps) {
        Input::BeginFrame();
        FeedStepInput(step);
        EXPECT_EQ(again.Encode(), step);
        if (&step == &steps[0]) {
            EXPECT_TRUE(Input::pointerHeld());
            EXPECT_EQ(Input::pointerPosition().x, 1.0f / 3.0f);
            EXPECT_EQ(Input::typedText(), "空 x");
            EXPECT_TRUE(Input::GetKey(Key::W));
            EXPECT_EQ(Input::padStick().x, 0.25f);
        }
    }
    EXPECT_FALSE(Input::GetKey(Key::W));
    EXPECT_FALSE(Input::pointerHeld());
    Input::Reset();
}

TEST(ReplayFile, DamagedFilesAreRefusedWithTheLineAndTheFault) {
    const std::string good = ReplayText(Sample());
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    const std::vector<Case> cases = {
        {"empty", "", "not a replay file"},
        {"another kind of file", "{\"objects\": []}\n", "line 1: not a replay file"},
        {"a later format", replaced("nightchase-replay 1", "nightchase-replay 7"), "replay format 7"},
        {"cut off in the steps", good.substr(0, good.rfind("run ")), "the file ends after"},
        {"more steps than declared", replaced("steps 7", "steps 2"), "more steps than the file declares"},
        {"an unknown event", replaced("D 640.5", "Q 640.5"), "unknown or cut-off event 'Q'"},
        {"a coordinate that is no number", replaced("D 640.5", "D nan"), "bad value 'nan'"},
        {"a bad seed", replaced("seed 6", "seed -4"), "bad seed '-4'"},
        {"a huge step count", replaced("steps 7", "steps 99999999999"), "bad step count"},
        {"an unknown entry", replaced("autoplay 1", "autopilot 1"), "unknown or malformed entry 'autopilot'"},
        {"a pref with bad text", replaced("pref i Money 120", "pref s Money 1z"), "pref Money: bad text"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseReplay(c.text, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

// Damaged copies of a good file (bytes changed, cut short) are refused with a reason or read
// to a replay that writes out and reads back the same.
TEST(ReplayFile, DamagedCopiesAreRefusedOrReadConsistently) {
    const std::string good = ReplayText(Sample());
    std::uint32_t state = 12345;
    auto next = [&] { return state = state * 1664525u + 1013904223u; };
    const std::string alphabet = " \n0123456789.-DMUKRTSrun";
    for (int i = 0; i < 3000; ++i) {
        std::string text = good;
        for (int n = 0; n < 1 + static_cast<int>(next() % 4); ++n)
            text[next() % text.size()] = alphabet[next() % alphabet.size()];
        if (i % 7 == 0) text.resize(next() % text.size());
        std::string error;
        const auto replay = ParseReplay(text, error);
        if (!replay) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        const auto again = ParseReplay(ReplayText(*replay), error);
        ASSERT_TRUE(again) << error;
        EXPECT_EQ(ReplayText(*again), ReplayText(*replay));
    }
}

TEST(ReplayFile, TheReplaysFolderKeepsTheNewestTwenty) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("nc_kept_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    Replay r = Sample();
    std::vector<std::string> written;
    for (int i = 0; i < 23; ++i) {
        r.seed = static_cast<std::uint32_t>(i);
        std::string error;
        written.push_back(KeepReplay(r, folder.string(), error));
        ASSERT_FALSE(written.back().empty()) << error;
    }
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files += entry.path().extension() == ".replay";
    EXPECT_EQ(files, kKeptReplays);
    EXPECT_FALSE(std::filesystem::exists(written[2]));  // the oldest went
    EXPECT_TRUE(std::filesystem::exists(written[3]));
    EXPECT_TRUE(std::filesystem::exists(written[22]));
    std::filesystem::remove_all(folder);
}

class Replays : public GameWindowFixture {
protected:
    Replays() : GameWindowFixture("nc_replays_") {}
    // The game's standard output for `arguments`, with its exit status.
    std::string Output(const std::string& arguments, int& status) {
        const std::string command = "LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy " + std::string(NC_GAME_BINARY) +
                                    " --profile " + Path("profile") + " " + arguments + " > " + Path("out.txt") +
                                    " 2>> " + Path("log.txt");
        const int code = std::system(command.c_str());
        status = WIFEXITED(code) ? WEXITSTATUS(code) : -1;
        return ReadFile(Path("out.txt"));
    }
};

TEST_F(Replays, AnotherGameVersionIsRefusedNamingBothVersions) {
    Replay r = Sample();
    r.gameVersion = "0.0.1-old";
    WriteFile(Path("old.replay"), ReplayText(r));
    EXPECT_EQ(RunGame("--headless --replay " + Path("old.replay")), 3);
    const std::string log = ReadFile(Path("log.txt"));
    EXPECT_NE(log.find("recorded by nightchase 0.0.1-old; this is nightchase " + std::string(GameVersion())),
              std::string::npos)
        << log;
    WriteFile(Path("damaged.replay"), "nightchase-replay 1\ngame " + std::string(GameVersion()) + "\nsteps x\n");
    EXPECT_EQ(RunGame("--headless --replay " + Path("damaged.replay")), 3);
    EXPECT_NE(ReadFile(Path("log.txt")).find("damaged.replay is damaged: line 3: bad step count"), std::string::npos);
}

TEST_F(Replays, AHeadlessMatchRecordedPlaysAgainToTheSameLines) {
    int recorded = -1, replayed = -1;
    const std::string first =
        Output("--headless --level 3 --seed 4 --autoplay --record " + Path("headless.replay"), recorded);
    const std::string again = Output("--headless --replay " + Path("headless.replay"), replayed);
    EXPECT_NE(first.find("result: "), std::string::npos);
    EXPECT_EQ(again, first);
    EXPECT_EQ(replayed, recorded);
}

// The window runs free (real frame times, several steps or none a frame) with the autoplay;
// its first match is recorded up to its result.
TEST_F(Replays, AWindowMatchRecordedPlaysAgainHeadlessAndInTheWindowToTheSameTimeline) {
    ASSERT_EQ(RunGame("--level 2 --seed 6 --autoplay --frames 1400 --timeline " + Path("window.txt") + " --record " +
                      Path("window.replay")),
              0);
    // The autoplay goes on from the result screen to the next match: the recording is the first.
    const std::string windowRun = ReadFile(Path("window.txt"));
    const std::size_t firstResult = windowRun.find("result-shown\n");
    ASSERT_NE(firstResult, std::string::npos) << windowRun;
    const std::string window = windowRun.substr(0, firstResult + std::string("result-shown\n").size());
    // The profile keeps the same replay among its last matches'.
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(Path("profile/replays"))) kept.push_back(entry.path());
    ASSERT_GE(kept.size(), 1u);
    const std::string recorded = ReadFile(Path("window.replay"));
    EXPECT_TRUE(std::any_of(kept.begin(), kept.end(), [&](const auto& f) { return ReadFile(f.string()) == recorded; }));
    EXPECT_NE(ReadFile(Path("log.txt")).find("frame pacing: 1400 frames"), std::string::npos);

    int status = -1;
    const std::string headless = Output("--headless --replay " + Path("window.replay"), status);
    EXPECT_EQ(headless, window);
    const bool won = window.find("] win\n") != std::string::npos;
    EXPECT_EQ(status, won ? 0 : 1);

    EXPECT_EQ(RunGame("--replay " + Path("window.replay") + " --timeline " + Path("again.txt")), won ? 0 : 1);
    const std::string again = ReadFile(Path("again.txt"));
    EXPECT_EQ(again.substr(0, again.find("result-shown\n") + std::string("result-shown\n").size()), window);
}

// "Watch again" on the window's result screen: the autoplay plays level 2 to its result, the
// script presses the corner button, and a second game process plays the kept replay in a
// window of its own, with a scratch profile, to the recording's last step. The first game
// goes on and quits by itself.
TEST_F(Replays, WatchAgainPlaysTheMatchJustPlayedInASecondProcess) {
    WriteFile(Path("watch.txt"), "at 3 press 640 520\nat 3.05 release 640 520\n"
                                 "result 1 press 1139 50\nresult 1.05 release 1139 50\nresult 2 quit\nat 150 quit\n");
    ASSERT_EQ(RunGame("--level 2 --seed 3 --autoplay --log " + Path("game.log") + " --input " + Path("watch.txt"), 300), 0);
    const std::string log = ReadFile(Path("game.log"));
    EXPECT_NE(log.find("offers to watch the match again"), std::string::npos) << log;
    const std::string file = LineAfter(log, "results: watch again ");
    ASSERT_EQ(file.rfind(Path("profile/replays/match-"), 0), 0u) << log;
    const int pid = std::atoi(LineAfter(log, "results: the replay plays in process ").c_str());
    ASSERT_GT(pid, 0) << log;

    // It plays at real time; a stuck one is stopped.
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(4);
    while (RunsWith(pid, file) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const bool stuck = RunsWith(pid, file);
    if (stuck) ::kill(pid, SIGKILL);
    ASSERT_FALSE(stuck) << "the replay still played after 4 minutes";

    // Its lines go where the first game's went.
    const std::string ended = LineAfter(ReadFile(Path("log.txt")), "replay: " + file + " played to its end, step ");
    EXPECT_EQ(ended, LineAfter(ReadFile(file), "steps ")) << ReadFile(Path("log.txt"));
    EXPECT_TRUE(std::filesystem::exists(Path("profile/replays/watching/preferences.db"))) << "its own profile";
    std::size_t kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Path("profile/replays")))
        kept += entry.path().extension() == ".replay";
    EXPECT_EQ(kept, 1u) << "a replay played again keeps no replay of itself";
}

}  // namespace
