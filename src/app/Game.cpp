/*
 * Carries out one run of the program from parsed options and returns its exit status. RunGame
 * prepares what the modes share, in a fixed order: log file, profile stores, services, ad backend,
 * sound log. RunChosen then picks a single mode by testing the options in order of precedence, and
 * that mode's result becomes the status. When a preparation step fails, a message is due on stderr
 * or in the log and the run ends with kExitCannotStart before a mode is entered.
 */
#include "app/Game.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/HeadlessMatch.h"
#include "app/balance/BalanceSweep.h"
#include "app/Registration.h"
#include "app/replay/Replay.h"
#include "app/SoundLogFile.h"
#include "app/WindowedGame.h"
#include "app/online/OnlineMatch.h"
#include "match/camera/EnterScene.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/BuiltinSprites.h"
#include "platform/render/ScreenInfo.h"
#include "platform/persistence/ProfileFolder.h"
#include "platform/persistence/ProfileStores.h"
#include "platform/services/Ads.h"
#include "services/InstallServices.h"

namespace {

// A fixed step, so the simulated time depends on the frame count alone and not on the speed of the
// machine.
constexpr float kHeadlessFrame = 1.0f / 60.0f;
// Used when --frames is absent: 120 frames of 1/60 s are two seconds of simulated time.
constexpr int kFramesWithoutWindow = 120;
// Exit status when the game cannot start (profile in use, broken start-up scene); 1 and 0
// are a headless match's result, 2 a bad command line.
constexpr int kExitCannotStart = 3;

// `--headless --level N`, written as a replay too with --record.
int RunHeadlessLevel(const Options& options) {
    std::optional<Replay> replay;
    if (options.record) {
        replay.emplace();
        replay->gameVersion = std::string(GameVersion());
        replay->chineseEdition = options.chineseEdition;
        replay->window = false;
        replay->level = *options.level;
        // Three states in one number: -1 for no forced side, 0 for killer, 1 for survivor. The
        // first test asks whether --side was given, the second what it said.
        replay->side = !options.playerIsKiller ? -1 : *options.playerIsKiller ? 0 : 1;
        replay->seed = options.seed;
        replay->autoplay = options.autoplay;
        // Has to come before the match, which sets the player's level and may change other stored
        // values; the replay needs the state the match started from.
        SnapshotProfile(*replay);
    }
    const int status = RunLevelMatch(*options.level, options.seed, options.autoplay,
                                     options.frames.value_or(HeadlessMatch::kDefaultMaxFrames), options.playerIsKiller);
    std::string error;
    // A replay that cannot be written replaces the result of the match, so even a won match then
    // ends with status 3.
    if (replay && !SaveReplay(*replay, *options.record, error)) {
        std::fprintf(stderr, "nightchase: %s\n", error.c_str());
        return kExitCannotStart;
    }
    return status;
}

// Steps scene 0 without a match to judge, hence the constant 0.
int RunHeadless(engine::World& world, int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kHeadlessFrame);
    return 0;
}

// The profile folder in use. Headless runs (tests, simulations) keep their stores in memory
// unless a profile is named, so they never touch the player's progress.
std::optional<std::filesystem::path> ProfileFolderOf(const Options& options) {
    // Covers a balance sweep too, because ParseCommandLine turns headless on for it.
    if (options.headless && !options.profile) return std::nullopt;
    return options.profile ? std::filesystem::path(*options.profile) : engine::persistence::DefaultProfileFolder();
}

// No folder counts as success: nothing is installed and the run goes on without a profile.
bool OpenStores(const std::optional<std::filesystem::path>& folder) {
    if (!folder) return true;
    std::string error = engine::persistence::InstallProfileStores(*folder);
    if (error.empty()) return true;
    // The stores have logged it; printed here only when the log is off, so it shows once.
    if (!engine::log::Enabled()) std::fprintf(stderr, "nightchase: %s\n", error.c_str());
    return false;
}

// Closes the log file when the run ends, however it ends.
struct LogFile {
    ~LogFile() { engine::log::CloseFile(); }
};

// Does nothing when the installed ad service is of another type. It must follow InstallServices,
// so that the service it changes is the one the run will use.
void ChooseAdBackend(engine::AdBackend backend) {
    if (auto* local = dynamic_cast<engine::LocalAdService*>(&engine::Ads())) {
        local->options().backend = backend;
        local->options().backendChosen = true;
    }
}

// Reached with --host or --join given, and the command line refuses the two together, so no host
// means a client.
int RunOnline(const Options& options) {
    engine::ScreenInfo::SetDrawn(false);
    if (options.host) {
        return RunOnlineHost(HostOptionsFrom(options));
    }
    return RunOnlineClient(ClientOptionsOf(options));
}

// The run the options ask for: a balance sweep, the window, one headless level or scene 0.
int RunChosen(const Options& options) {
    // A static shared by the modes below, so it is set before one of them loads a scene.
    EnterScene::chineseEdition = options.chineseEdition;
    RegisterAllComponents();
    engine::PaintBuiltinSpritesOnDemand();
    // Comes first because a sweep also has headless set and would otherwise fall through to the
    // headless branches.
    if (options.balance) {
        engine::ScreenInfo::SetDrawn(false);
        BalanceRequest request;
        request.matches = *options.balance;
        request.firstLevel = options.firstLevel.value_or(1);
        // 0 stands for "not given", here and for jobs. It cannot clash with a user's value, as the
        // command line accepts only numbers from 1 for both.
        request.lastLevel = options.lastLevel.value_or(0);
        request.csv = options.csv;
        request.jobs = options.jobs.value_or(0);
        request.firstSeed = options.seed;
        return RunBalance(request);
    }
    // Tested before headless, since a replay runs either way and RunReplay gets the options to
    // tell which.
    if (options.replay) return RunReplay(options);
    // An online match in the window is not caught here; it goes on to RunWindowed with its host or
    // join option.
    if ((options.host || options.join) && options.headless) return RunOnline(options);
    if (!options.headless) return RunWindowed(options);
    engine::ScreenInfo::SetDrawn(false);  // headless: nobody sees the picture
    if (options.level) return RunHeadlessLevel(options);
    engine::World world(options.seed);
    if (!world.LoadSceneNow(0)) {
        std::fprintf(stderr, "nightchase: cannot load scene 0: %s\n", world.lastLoadError().c_str());
        return kExitCannotStart;
    }
    int frames = options.frames.value_or(kFramesWithoutWindow);
    int status = RunHeadless(world, frames);
    engine::log::Writef("nightchase: ran %d frames of scene %d (seed %u)", frames,
                        world.activeSceneIndex(), options.seed);
    return status;
}

}  // namespace

int RunGame(const Options& options) {
    // Declared first and so destroyed last: the log stays open while the other locals are torn
    // down, and early returns close it too.
    LogFile logFile;
    // Opened before the stores and services, so that their start-up failures reach the file.
    if (options.log && !engine::log::OpenFile(options.log->c_str())) {
        std::fprintf(stderr, "nightchase: cannot write the log %s: %s\n", options.log->c_str(), std::strerror(errno));
        return kExitCannotStart;
    }
    const std::optional<std::filesystem::path> profile = ProfileFolderOf(options);
    if (!OpenStores(profile)) return kExitCannotStart;
    if (std::string error = InstallServices(profile); !error.empty()) {
        std::fprintf(stderr, "nightchase: %s\n", error.c_str());
        return kExitCannotStart;
    }
    // The outer test asks whether --ads was given, the inner one what it said; "--ads off" is a
    // given false and still overrides the settings.
    if (options.localAds) ChooseAdBackend(*options.localAds ? engine::AdBackend::Local : engine::AdBackend::Off);
    std::unique_ptr<SoundLogFile> soundLog;
    if (options.soundLog) {
        std::string error;
        soundLog = SoundLogFile::Open(*options.soundLog, error);
        if (!soundLog) {
            std::fprintf(stderr, "nightchase: %s\n", error.c_str());
            return kExitCannotStart;
        }
    }
    const int status = RunChosen(options);
    // Closed explicitly, because a destructor could not report an error. A failure here replaces
    // the status of the run.
    if (std::string error; soundLog && !soundLog->Close(error)) {
        std::fprintf(stderr, "nightchase: %s\n", error.c_str());
        return kExitCannotStart;
    }
    return status;
}
