#include "app/WindowedGame.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/AutoplayPolicy.h"
#include "app/HeadlessMatch.h"
#include "app/InputScript.h"
#include "app/InterfaceDataCheck.h"
#include "app/WindowedGameInterpolation.h"
#include "app/online/WindowSession.h"
#include "app/replay/Replay.h"
#include "combat/audio/AudioManager.h"
#include "match/camera/CameraFllow.h"
#include "match/camera/EnterScene.h"
#include "match/camera/SeeThroughWalls.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchTimeline.h"
#include "platform/audio/Audio.h"
#include "platform/audio/sdl/SdlAudio.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/persistence/ProfileFolder.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenInfo.h"
#include "platform/schedule/FixedSteps.h"
#include "platform/schedule/FramePacer.h"
#include "platform/schedule/FramePacing.h"
#include "platform/ui/ServiceOverlays.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/RectTransform.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/InterfaceInput.h"
#include "platform/window/Screenshot.h"
#include "platform/window/Window.h"
#include "progression/levels/LevelMapSettings.h"
#include "ui/common/CurrentLevel.h"
#include "ui/ShellStartUp.h"
#include "ui/menu/SceneMainUI.h"
#include "ui/menu/TapToPlayUI.h"
#include "ui/panels/UIPanelManager.h"
#include "ui/results/WatchAgain.h"

extern char** environ;

namespace {

constexpr int kExitCannotStart = 3;
constexpr int kExitBadCommandLine = 2;
constexpr int kScreenshotFrames = 90;
// Where the screenshot run taps to start its level: the middle of the lower screen.
constexpr float kAutoTapX = 640, kAutoTapY = 520;

// Real time between two displayed frames (FixedSteps caps what a stall may ask for).
class FrameClock {
public:
    double Tick() {
        auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return seconds;
    }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// The pointer as a replay has it. In the window the player's own input is dropped before
// each replayed step (it only drives the replay's keys), and a press the replay holds is held
// again. A press the interface had claimed is not claimed again: a stand-in, as replays of
// the match hold the pointer on the ground, not on a button.
class ReplayPointer {
public:
    void Track() {
        held_ = engine::Input::pointerHeld();
        press_ = engine::Input::pointerPressPosition();
        at_ = engine::Input::pointerPosition();
    }
    void Restore() const {
        if (!held_) return;
        engine::Input::PointerDown(press_);
        engine::Input::PointerMove(at_);
        engine::Input::BeginFrame();  // held again, without a new press
    }

private:
    bool held_ = false;
    engine::Vector2 press_, at_;
};

// Plays `replay` in a second process of this very program, in a window of its own, with a
// scratch profile folder (`profile`) so that this game's stores are never touched. The new
// process has a session of its own and outlives this one; no shell comes between, the paths
// go to it as they are. Its process id, or -1 with the reason in `error`.
pid_t StartReplayProcess(const std::string& replay, const std::string& profile, std::string& error) {
    const char* program = "/proc/self/exe";
    std::string args[] = {"nightchase", "--replay", replay, "--profile", profile};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // What it prints goes where ours goes; it reads nothing and holds none of our files.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program, &files, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (failed == 0) return pid;
    error = std::string("cannot start ") + program + ": " + std::strerror(failed);
    return -1;
}

// The whole run in one world: the main menu and the panels live across scene loads, each
// level's scene replaces the one before. Without a window (a window's replay played headless)
// the same run steps as fast as it can and draws nothing.
class WindowedRun final : public IScriptTarget, public IWatchAgain {
public:
    WindowedRun(const Options& options, std::optional<InputScript> script, engine::Window* window,
                engine::GlRenderer* renderer, const Replay* replay)
        : options_(options), window_(window), renderer_(renderer), replay_(replay), world_(options.seed), ui_(world_),
          match_(world_), script_(std::move(script)) {}
    ~WindowedRun() override {
        if (watchInstalled_) SetWatchAgain(nullptr);
        if (renderer_) renderer_->SetInterfaceSource(nullptr);
    }

    bool Start(std::string& error);
    // Frames until the player closes the window, the script quits or --frames have run.
    int Run();

    void Screenshot(const std::string& file) override { pendingShots_.push_back(file); }
    void Quit() override { quit_ = true; }

    bool HasReplay() const override { return !lastReplay_.empty(); }
    bool WatchLastMatch() override;

    // The first match's timeline, once its result has shown (else the running one's).
    MatchTimeline* timeline() const;
    bool playerWon() const { return GameManager::isWin; }

private:
    bool FixedFrames() const { return options_.screenshot || options_.input; }
    // Steps due for this displayed frame: one for a scripted run, else what real time asks.
    int StepsDue();
    void StepGame();
    void Draw();
    void FeedInput();
    void PressOnwards();
    bool Click(std::string_view root, std::string_view path);
    void ReadReplayKeys();
    void StartRecording();
    void SaveRecording();
    void ReapWatcher();
    void TrackMatch(float frameSeconds);
    void TimedShot(float frameSeconds);
    bool SaveShots();
    void WriteTimeline();

    const Options& options_;
    engine::Window* window_;
    engine::GlRenderer* renderer_;
    const Replay* replay_;  // being played again, when given
    std::size_t replayStep_ = 0;
    bool replayPaused_ = false;
    bool replayStepOnce_ = false;
    int replaySpeed_ = 1;
    ReplayPointer replayPointer_;
    StepInputRecorder recorder_;
    // Every window run is recorded (not a replay); each match's result keeps a replay of
    // the run up to it in the profile's replays folder, the first one also in --record's file.
    std::optional<Replay> recording_;
    int matchesShown_ = 0;
    bool recordWritten_ = false;
    std::optional<std::string> replaysFolder_;  // the profile's "replays"; none without a profile
    std::string lastReplay_;  // the newest kept, for "watch again"; cleared as the next match starts
    bool watchInstalled_ = false;
    pid_t watcher_ = -1;  // the process playing a replay again, until it ends
    engine::Handle<MatchTimeline> reportedTimeline_;
    engine::World world_;
    engine::ui::UiSystem ui_;
    HeadlessMatch match_;  // the physics and navigation of every level
    AutoplayPolicy policy_;
    FrameClock clock_;
    engine::FixedSteps steps_;
    StepInterpolation interpolation_;
    std::optional<InputScript> script_;
    std::unique_ptr<WindowSession> online_;  // --host or --join in the window
    std::vector<std::string> pendingShots_;
    engine::Handle<GameManager> controller_;
    engine::Handle<LevelMapSettings> levelSettings_;
    std::optional<double> matchTime_;
    std::optional<double> resultTime_;
    int frames_ = 0;
    double nextPress_ = 0;  // engine time of the autoplay's next click on a menu or result button
    double sinceShot_ = 0;  // seconds since --screenshot-every's last picture
    int timedShots_ = 0;
    bool timelineWritten_ = false;  // the current match's timeline is in --timeline's file
    bool quit_ = false;
    bool failed_ = false;
};

bool WindowedRun::Start(std::string& error) {
    // Before anything of this run writes to the profile. An online match is not recorded:
    // the remote players' input would not be in it.
    if (!replay_ && !options_.host && !options_.join) StartRecording();
    // A replay played again offers no replay of itself.
    if (!replay_ && window_) {
        SetWatchAgain(this);
        watchInstalled_ = true;
    }
    if (options_.screenshotDir) {
        std::error_code ec;
        std::filesystem::create_directories(*options_.screenshotDir, ec);
        if (ec) {
            error = "cannot make the screenshot folder " + *options_.screenshotDir + ": " + ec.message();
            return false;
        }
    }
    if (options_.level) SetCurrentLevel(*options_.level);
    engine::ui::ServiceOverlays::Install(world_);  // ads and purchases show in the window
    engine::Input::Reset();
    if (!world_.LoadSceneNow(0)) {
        error = "cannot load scene 0: " + world_.lastLoadError();
        return false;
    }
    if (!world_.Instantiate(SceneMainUI::kTemplate, nullptr, engine::Vector3::Zero(), engine::Quaternion::Identity())) {
        error = std::string("cannot make the main menu from ") + SceneMainUI::kTemplate;
        return false;
    }
    StartShell(world_);
    // Drawn once per displayed frame by the loop (Draw), not after every step.
    if (renderer_) renderer_->SetInterfaceSource([this] { return &ui_.BuildDrawList(); });
    // The menu starts (and shows itself) in the first frame; --level goes on to the level.
    world_.Step(HeadlessMatch::kFrame);
    if (options_.host || options_.join) {
        online_ = MakeWindowSession(options_);
        if (!online_) {
            error = "no online session in the window";
            return false;
        }
        return online_->Start(world_, match_, error);
    }
    if (options_.level) {
        if (SceneMainUI* menu = SceneMainUI::Instance()) menu->Hide();
        if (options_.playerIsKiller) ForcePlayerSide(*options_.playerIsKiller);
        LoadCurrentLevel();
    }
    return true;
}

// A step's input: the window's events (or the replay's), the script's, the autoplay's first
// tap; that much is what a replay keeps. The autoplay policy then plays from the match's own
// state, so a replay runs it again rather than keeping its pointer.
void WindowedRun::FeedInput() {
    // The first tap only starts the match; the autoplay's finger goes down after it.
    const bool waitingForTap = TapToPlayUI::isListener && !SceneMainUI::IsShow;
    if (replay_) {
        FeedStepInput(replay_->steps[replayStep_++]);
    } else {
        if (script_) script_->Feed({world_.time().unscaledTime, matchTime_, resultTime_}, *this);
        // The autoplay's clicks on the menu and result buttons are input like a player's: kept
        // by the recording, so a replay does not click them again.
        if (options_.autoplay && !script_) PressOnwards();
        // Autoplay or a picture without a script: tap as soon as the level waits (a script
        // taps for itself).
        if (waitingForTap && !script_ && (options_.autoplay || options_.screenshot)) {
            const engine::Vector2 at = engine::ScreenInfo::FlipY({kAutoTapX, kAutoTapY});
            engine::Input::PointerDown(at);
            engine::Input::PointerUp(at);
        }
    }
    if (recording_) recording_->steps.push_back(recorder_.Encode());
    GameManager* match = controller_.Get();
    if (options_.autoplay && match && !waitingForTap) policy_.Feed(world_, match);
    engine::FeedInterface(ui_, world_);
}

// The autoplay goes from match to match as a player would: it clicks the main menu's play
// button, and on a result screen the next level (after a win) or the replay (after a loss).
// A click is tried again every second while something (a splash, a popup) lies over it.
void WindowedRun::PressOnwards() {
    constexpr double kRetry = 1.0;
    constexpr double kResultRead = 3.0;  // the result screen is shown this long first
    const double now = world_.time().unscaledTime;
    if (now < nextPress_) return;
    if (SceneMainUI::IsShow) {
        if (Click("PlayUI", "playBtn")) engine::log::Writef("autoplay: presses Play");
    } else if (resultTime_ && *resultTime_ >= kResultRead) {
        if (Click("WinPanel", "buttons/NextLevel") || Click("DefeatPanel", "buttons/PlayAgain"))
            engine::log::Writef("autoplay: leaves the result screen");
    } else {
        return;
    }
    nextPress_ = now + kRetry;
}

// A press and release at the middle of the button at `path` under the object `root`, through
// the pointer; false when that button is not shown.
bool WindowedRun::Click(std::string_view root, std::string_view path) {
    engine::GameObject* panel = world_.Find(root);
    engine::Transform* button = panel && panel->activeInHierarchy() ? panel->transform().Find(path) : nullptr;
    if (!button || !button->gameObject().activeInHierarchy()) return false;
    const engine::Vector2* c = engine::ui::EnsureRect(button->gameObject()).ScreenCorners();
    const engine::Vector2 at = engine::ScreenInfo::FlipY({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    engine::Input::PointerDown(at);
    engine::Input::PointerUp(at);
    return true;

}

void WindowedRun::StartRecording() {
    recording_.emplace();
    recording_->gameVersion = std::string(GameVersion());
    recording_->chineseEdition = EnterScene::chineseEdition;
    recording_->window = true;
    recording_->level = options_.level.value_or(0);
    recording_->seed = options_.seed;
    recording_->autoplay = options_.autoplay;
    recording_->screenWidth = engine::ScreenInfo::width();
    recording_->screenHeight = engine::ScreenInfo::height();
    const std::filesystem::path profile =
        options_.profile ? std::filesystem::path(*options_.profile) : engine::persistence::DefaultProfileFolder();
    replaysFolder_ = (profile / "replays").string();
    // Sized once: a step without input adds no heap block.
    recording_->steps.reserve(static_cast<std::size_t>(60 * 60 * 15));
    SnapshotProfile(*recording_);
}

// When a match's result shows: a replay of the run up to it goes into the profile's replays
// folder, and the first one into --record's file.
void WindowedRun::SaveRecording() {
    if (!recording_) return;
    recording_->match = matchesShown_ > 0 ? matchesShown_ : 1;
    std::string error;
    if (options_.record && recording_->match == 1 && !recordWritten_) {
        recordWritten_ = true;
        if (!SaveReplay(*recording_, *options_.record, error)) {
            std::fprintf(stderr, "nightchase: %s\n", error.c_str());
            failed_ = true;
        } else {
            std::fprintf(stderr, "nightchase: replay of %zu steps written to %s\n", recording_->steps.size(),
                         options_.record->c_str());
        }
    }
    if (matchesShown_ == 0 || !replaysFolder_) return;
    lastReplay_ = KeepReplay(*recording_, *replaysFolder_, error);
    if (lastReplay_.empty()) std::fprintf(stderr, "nightchase: %s\n", error.c_str());
}

// "Watch again" on a result screen: the newest kept replay plays in a second window, with a
// scratch profile in the replays folder; this game stays as it is. One such window at a time
// (a second would find its scratch profile in use).
bool WindowedRun::WatchLastMatch() {
    std::error_code ec;
    if (lastReplay_.empty() || !replaysFolder_ || !std::filesystem::is_regular_file(lastReplay_, ec)) return false;
    engine::log::Writef("results: watch again %s", lastReplay_.c_str());
    ReapWatcher();
    if (watcher_ > 0) {
        engine::log::Writef("results: a replay already plays in process %d", static_cast<int>(watcher_));
        return true;
    }
    const std::string profile = (std::filesystem::path(*replaysFolder_) / "watching").string();
    std::string error;
    watcher_ = StartReplayProcess(lastReplay_, profile, error);
    if (watcher_ > 0)
        engine::log::Writef("results: the replay plays in process %d", static_cast<int>(watcher_));
    else
        engine::log::Writef("results: %s", error.c_str());
    return true;
}

// A replay's process that has ended is reaped (it is ours until then).
void WindowedRun::ReapWatcher() {
    int status = 0;
    if (watcher_ > 0 && waitpid(watcher_, &status, WNOHANG) != 0) watcher_ = -1;
}

// In a replay in the window: space pauses and resumes, the right arrow runs one step while paused, 1, 2
// and 4 play at that many times real time.
void WindowedRun::ReadReplayKeys() {
    using engine::Input;
    using engine::Key;
    const int speed = replaySpeed_;
    if (Input::GetKeyDown(Key::Space)) {
        replayPaused_ = !replayPaused_;
        std::fprintf(stderr, "replay: %s at step %zu\n", replayPaused_ ? "paused" : "playing", replayStep_);
    }
    if (Input::GetKeyDown(Key::Right) && replayPaused_) replayStepOnce_ = true;
    if (Input::GetKeyDown(Key::Num1)) replaySpeed_ = 1;
    if (Input::GetKeyDown(Key::Num2)) replaySpeed_ = 2;
    if (Input::GetKeyDown(Key::Num4)) replaySpeed_ = 4;
    if (replaySpeed_ != speed) std::fprintf(stderr, "replay: %dx at step %zu\n", replaySpeed_, replayStep_);
}

MatchTimeline* WindowedRun::timeline() const {
    if (MatchTimeline* reported = reportedTimeline_.Get()) return reported;
    GameManager* match = controller_.Get();
    return match ? match->timeline() : nullptr;
}

// The script's clocks of the current level: match time (frame time times the match speed,
// from the frame its controller appeared) and the engine time since its result was shown.
void WindowedRun::TrackMatch(float frameSeconds) {
    GameManager* match = controller_.Get();
    if (!match) {
        match = world_.FindObjectOfType<GameManager>();
        controller_ = match;
        matchTime_ = match ? std::optional<double>(0) : std::nullopt;
        resultTime_.reset();
        timelineWritten_ = false;
        if (!match) return;
        levelSettings_ = world_.FindObjectOfType<LevelMapSettings>();
        lastReplay_.clear();  // the result screens offer only the match just played
        policy_.Reset();
        // Walls between the camera and what the player must see are drawn see-through.
        engine::Camera* camera = world_.FindObjectOfType<CameraFllow>() ? CameraFllow::LevelCamera(world_) : nullptr;
        if (camera && !camera->gameObject().GetComponent<SeeThroughWalls>())
            camera->gameObject().AddComponent<SeeThroughWalls>();
        return;
    }
    // The level builds its walkable surface as it starts; without one nobody could move.
    if (std::string problem = LevelSurfaceProblem(levelSettings_.Get()); !problem.empty()) {
        std::fprintf(stderr, "nightchase: %s: the level cannot be played: %s\n",
                     SceneFileName(world_.activeSceneIndex()).c_str(), problem.c_str());
        levelSettings_ = nullptr;
        failed_ = quit_ = true;
    }
    *matchTime_ += GameManager::Speed * frameSeconds;
    if (resultTime_)
        *resultTime_ += frameSeconds;
    else if (match->timeline() && match->timeline()->Count(MatchEventKind::ResultShown) > 0) {
        resultTime_ = 0;
        ++matchesShown_;
        if (matchesShown_ == (replay_ ? replay_->match : 1)) reportedTimeline_ = match->timeline();
        WriteTimeline();
        SaveRecording();
    }
}

void WindowedRun::WriteTimeline() {
    GameManager* match = controller_.Get();
    if (!options_.timeline || timelineWritten_ || !match || !match->timeline()) return;
    if (online_ && online_->KeepsTimeline()) return;
    timelineWritten_ = true;
    std::FILE* out = std::fopen(options_.timeline->c_str(), "a");
    bool written = out != nullptr;
    if (out) {
        match->timeline()->Print(out);
        // A full disk shows only when the buffered lines reach the file.
        written = std::fflush(out) == 0 && !std::ferror(out);
        written = std::fclose(out) == 0 && written;
    }
    if (!written) {
        std::fprintf(stderr, "nightchase: cannot write the timeline to %s: %s\n", options_.timeline->c_str(),
                     std::strerror(errno));
        failed_ = true;
    }
}

// --screenshot-every: a numbered picture each time that many seconds have passed.
void WindowedRun::TimedShot(float frameSeconds) {
    if (!options_.screenshotEvery) return;
    sinceShot_ += frameSeconds;
    if (sinceShot_ < *options_.screenshotEvery) return;
    sinceShot_ -= *options_.screenshotEvery;
    char name[32];
    std::snprintf(name, sizeof name, "shot_%04d.png", ++timedShots_);
    Screenshot((std::filesystem::path(*options_.screenshotDir) / name).string());
}

bool WindowedRun::SaveShots() {
    for (const std::string& file : pendingShots_) {
        if (engine::SaveScreenshot(file)) continue;
        std::fprintf(stderr, "nightchase: cannot write the screenshot %s\n", file.c_str());
        failed_ = true;
    }
    pendingShots_.clear();
    return !failed_;
}

int WindowedRun::StepsDue() {
    if (!window_) return 1;  // a replay played headless: as fast as it goes
    if (FixedFrames()) return 1;
    const double real = clock_.Tick();
    if (!replay_) return steps_.Advance(real);
    ReadReplayKeys();
    if (replayPaused_) {
        const int once = replayStepOnce_ ? 1 : 0;
        replayStepOnce_ = false;
        return once;
    }
    return steps_.Advance(real * replaySpeed_);
}

// One fixed step of the game: the script's, the autoplay's and the interface's input, then
// the world. The match sees the same steps as headless.
void WindowedRun::StepGame() {
    if (replay_ && replayStep_ >= replay_->steps.size()) {
        quit_ = true;  // the replay is over: it ends where its recording did
        std::fprintf(stderr, "replay: %s played to its end, step %zu\n", options_.replay->c_str(), replayStep_);
        return;
    }
    // A replay's recorded input replaces the window's.
    if (replay_ && window_) {
        engine::Input::Reset();
        engine::Input::BeginFrame();
        replayPointer_.Restore();
    }
    FeedInput();
    if (replay_) replayPointer_.Track();
    interpolation_.CaptureBeforeStep(world_);
    if (online_) online_->BeforeStep();
    world_.Step(HeadlessMatch::kFrame);
    if (online_) online_->AfterStep();
    TrackMatch(HeadlessMatch::kFrame);
}

void WindowedRun::Draw() {
    if (!renderer_) return;
    const bool smooth = !FixedFrames();
    if (smooth) interpolation_.Blend(static_cast<float>(steps_.Alpha()));
    if (online_) online_->BeforeDraw(static_cast<float>(steps_.Alpha()));
    renderer_->Render(world_);
    if (smooth) interpolation_.Restore();
}

// The game loop: every displayed frame polls the window, runs the fixed steps real time asks
// for (none, one or several; FixedSteps), then draws once.
int WindowedRun::Run() {
    engine::FramePacer pacer;
    engine::FramePacing pacing;
    const int shotFrame = options_.frames.value_or(kScreenshotFrames);
    clock_.Tick();
    bool inputRead = true;
    while (!quit_) {
        // Presses polled in a frame that ran no step wait for the next step.
        if (window_) {
            window_->PollEvents(inputRead);
            if (window_->closeRequested()) break;
        } else if (replay_) {
            engine::Input::BeginFrame();
        }
        if (engine::application::QuitRequested()) break;
        const int due = StepsDue();
        if (online_) {
            online_->Frame();
            if (online_->Finished()) break;
        }
        for (int i = 0; i < due && !quit_; ++i) {
            // A press or release is the first step's; the later ones see the pointer held.
            if (i > 0) engine::Input::BeginFrame();
            StepGame();
        }
        inputRead = due > 0;
        Draw();
        // Writes a locked or full store kept: one cheap try a frame, a real one twice a second.
        engine::RetryKeptStoreWrites();
        TimedShot(static_cast<float>(due) * HeadlessMatch::kFrame);
        ++frames_;
        if (options_.screenshot && frames_ >= shotFrame) {
            Screenshot(*options_.screenshot);
            quit_ = true;
        }
        if (!SaveShots()) break;
        ReapWatcher();
        if (options_.frames && frames_ >= *options_.frames) quit_ = true;
        if (!window_) continue;
        window_->Present();
        pacing.Displayed(engine::FramePacing::Clock::now(), due);
        // 60 frames a second where vsync is off or ignored (Xvfb, some software drivers).
        if (!FixedFrames()) pacer.Wait();
    }
    if (window_) std::fprintf(stderr, "nightchase: %s\n", pacing.Summary().c_str());
    WriteTimeline();
    // A run that ends before its first result still leaves --record's file.
    if (matchesShown_ == 0) SaveRecording();
    if (online_ && online_->Finished()) return online_->ExitStatus();
    return failed_ ? kExitCannotStart : 0;
}

// The country lookup and the browser. NIGHTCHASE_OFFLINE=1 (the test suite sets it) keeps
// every request on the machine: the lookup then fails at once and the device language decides.
void InstallOutsideServices() {
    const char* offline = std::getenv("NIGHTCHASE_OFFLINE");
    if (offline && std::string_view(offline) == "1") return;
    engine::SetHttp(std::make_unique<engine::CurlHttpClient>());
    engine::SetUrlOpener(std::make_unique<engine::SystemUrlOpener>());
}

}  // namespace

namespace {

int RunInWindow(const Options& options, const Replay* replay) {
    std::string error;
    // A bad script is a bad command line: refused before any window opens.
    std::optional<InputScript> script;
    if (options.input && !(script = InputScript::Load(*options.input, error))) {
        std::fprintf(stderr, "nightchase: %s\n", error.c_str());
        return kExitBadCommandLine;
    }
    const InterfaceDataCheck data = CheckInterfaceData();
    for (const std::string& warning : data.warnings) std::fprintf(stderr, "nightchase: warning: %s\n", warning.c_str());
    if (!data.error.empty()) {
        std::fprintf(stderr, "nightchase: %s\n", data.error.c_str());
        return kExitCannotStart;
    }
    engine::WindowOptions windowOptions;
    windowOptions.vsync = !options.screenshot && !options.input;
    if (options.windowSize) {
        windowOptions.width = options.windowSize->width;
        windowOptions.height = options.windowSize->height;
    }
    std::unique_ptr<engine::Window> window = engine::Window::Open(windowOptions, error);
    if (!window) {
        std::fprintf(stderr, "nightchase: cannot open a window (%s); --headless runs without one\n", error.c_str());
        return kExitCannotStart;
    }
    std::unique_ptr<engine::GlRenderer> renderer = engine::GlRenderer::Create(error);
    if (!renderer) {
        std::fprintf(stderr, "nightchase: cannot draw in the window (%s)\n", error.c_str());
        return kExitCannotStart;
    }
    if (options.scenePixels) renderer->SetSceneCap(options.scenePixels->width, options.scenePixels->height);
    if (auto audio = engine::OpenSdlAudio()) engine::SetAudio(std::move(audio));
    AudioManager::InstallAsSoundManager();
    UIPanelManager::Install();
    // A replay stays on the machine: what it needs is in its file.
    if (!replay) InstallOutsideServices();

    int status = kExitCannotStart;
    {
        WindowedRun run(options, std::move(script), window.get(), renderer.get(), replay);
        if (run.Start(error)) {
            status = run.Run();
            if (replay && status == 0) status = run.playerWon() ? 0 : 1;
        } else {
            std::fprintf(stderr, "nightchase: %s\n", error.c_str());
        }
    }
    PanelStack::SetPanelStack(nullptr);
    renderer.reset();  // before the window and its drawing context go
    engine::FinishClosingSdlAudio();  // SDL's sound, before the window takes SDL down
    return status;
}

// A window's replay without the window: the same run, step for step, drawing nothing; prints
// the first match's timeline as --timeline writes it, and exits 0 when the player won.
int RunWindowReplayHeadless(const Options& options, const Replay& replay) {
    engine::ScreenInfo::Set(replay.screenWidth, replay.screenHeight);
    AudioManager::InstallAsSoundManager();
    UIPanelManager::Install();
    int status = kExitCannotStart;
    {
        WindowedRun run(options, std::nullopt, nullptr, nullptr, &replay);
        std::string error;
        if (run.Start(error)) {
            const int ran = run.Run();
            if (MatchTimeline* timeline = run.timeline()) timeline->Print(stdout);
            std::fflush(stdout);
            status = ran != 0 ? ran : run.playerWon() ? 0 : 1;
        } else {
            std::fprintf(stderr, "nightchase: %s\n", error.c_str());
        }
    }
    PanelStack::SetPanelStack(nullptr);
    return status;
}

// What a replay plays with: its own seed, level, autoplay; nothing recorded or scripted. Its
// window opens at the recorded size (the pointer's places are pixels of that window).
Options ReplayOptions(const Options& given, const Replay& replay) {
    Options o = given;
    if (!o.windowSize) o.windowSize = PixelArea{replay.screenWidth, replay.screenHeight};
    o.seed = replay.seed;
    o.level = replay.level > 0 ? std::optional<int>(replay.level) : std::nullopt;
    o.autoplay = replay.autoplay;
    o.input.reset();
    o.record.reset();
    o.frames.reset();
    return o;
}

}  // namespace

int RunWindowed(const Options& options) { return RunInWindow(options, nullptr); }

int RunReplay(const Options& options) {
    std::string error;
    const std::optional<Replay> replay = LoadReplay(*options.replay, error);
    if (!replay) {
        std::fprintf(stderr, "nightchase: %s\n", error.c_str());
        return kExitCannotStart;
    }
    EnterScene::chineseEdition = replay->chineseEdition;
    // The replay's profile, in memory: playing it never touches the player's own.
    RestoreProfile(*replay);
    const Options replayOptions = ReplayOptions(options, *replay);
    if (!replay->window) {
        if (!options.headless) {
            std::fprintf(stderr, "nightchase: %s is a headless match's replay; play it with --headless\n",
                         options.replay->c_str());
            return kExitCannotStart;
        }
        engine::ScreenInfo::SetDrawn(false);
        const std::optional<bool> side = replay->side < 0 ? std::nullopt : std::optional<bool>(replay->side == 0);
        return RunLevelMatch(replay->level, replay->seed, replay->autoplay, HeadlessMatch::kDefaultMaxFrames, side);
    }
    if (options.headless) return RunWindowReplayHeadless(replayOptions, *replay);
    return RunInWindow(replayOptions, &*replay);
}
