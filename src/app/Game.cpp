#include "app/Game.h"

#include <cstdio>

#include "app/HeadlessMatch.h"
#include "app/balance/BalanceSweep.h"
#include "app/Registration.h"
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

constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr int kFramesWithoutWindow = 120;
// Exit status when the game cannot start (profile in use, broken start-up scene); 1 and 0
// are a headless match's result, 2 a bad command line.
constexpr int kExitCannotStart = 3;

int RunHeadless(engine::World& world, int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kHeadlessFrame);
    return 0;
}

// The profile folder in use. Headless runs (tests, simulations) keep their stores in memory
// unless a profile is named, so they never touch the player's progress.
std::optional<std::filesystem::path> ProfileFolderOf(const Options& options) {
    if (options.headless && !options.profile) return std::nullopt;
    return options.profile ? std::filesystem::path(*options.profile) : engine::persistence::DefaultProfileFolder();
}

bool OpenStores(const std::optional<std::filesystem::path>& folder) {
    if (!folder) return true;
    std::string error = engine::persistence::InstallProfileStores(*folder);
    if (error.empty()) return true;
    // The stores have logged it; printed here only when the log is off, so it shows once.
    if (!engine::log::Enabled()) std::fprintf(stderr, "nightchase: %s\n", error.c_str());
    return false;
}

void ChooseAdBackend(engine::AdBackend backend) {
    if (auto* local = dynamic_cast<engine::LocalAdService*>(&engine::Ads())) {
        local->options().backend = backend;
        local->options().backendChosen = true;
    }
}

int RunOnline(const Options& options) {
    engine::ScreenInfo::SetDrawn(false);
    if (options.host) {
        HostOptions host;
        host.bind = options.bind.value_or(host.bind);
        host.port = static_cast<std::uint16_t>(options.port.value_or(host.port));
        host.level = options.level.value_or(host.level);
        host.seed = options.seed;
        host.rooms = options.rooms.value_or(host.rooms);
        host.waitSeconds = options.waitSeconds.value_or(host.waitSeconds);
        host.serve = options.serve;
        host.gameVersion = NC_VERSION;
        return RunOnlineHost(host);
    }
    ClientOptions client;
    const std::size_t colon = options.join->rfind(':');
    client.host = options.join->substr(0, colon);
    client.port = static_cast<std::uint16_t>(std::stoi(options.join->substr(colon + 1)));
    client.name = options.name.value_or("");
    client.gameVersion = NC_VERSION;
    return RunOnlineClient(client);
}

}  // namespace

int RunGame(const Options& options) {
    const std::optional<std::filesystem::path> profile = ProfileFolderOf(options);
    if (!OpenStores(profile)) return kExitCannotStart;
    if (std::string error = InstallServices(profile); !error.empty()) {
        std::fprintf(stderr, "nightchase: %s\n", error.c_str());
        return kExitCannotStart;
    }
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
    EnterScene::chineseEdition = options.chineseEdition;
    RegisterAllComponents();
    engine::PaintBuiltinSpritesOnDemand();
    if (options.balance) {
        engine::ScreenInfo::SetDrawn(false);
        BalanceRequest request;
        request.matches = *options.balance;
        request.firstLevel = options.firstLevel.value_or(1);
        request.lastLevel = options.lastLevel.value_or(0);
        request.csv = options.csv;
        request.jobs = options.jobs.value_or(0);
        request.firstSeed = options.seed;
        return RunBalance(request);
    }
    if (options.host || options.join) return RunOnline(options);
    if (!options.headless) return RunWindowed(options);
    engine::ScreenInfo::SetDrawn(false);  // headless: nobody sees the picture
    if (options.level) {
        return RunLevelMatch(*options.level, options.seed, options.autoplay,
                             options.frames.value_or(HeadlessMatch::kDefaultMaxFrames), options.playerIsKiller);
    }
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
