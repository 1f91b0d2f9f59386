#include "app/WindowedGame.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/AutoplayPolicy.h"
#include "app/HeadlessMatch.h"
#include "app/InputScript.h"
#include "combat/audio/AudioManager.h"
#include "match/camera/CameraFllow.h"
#include "match/camera/SeeThroughWalls.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchTimeline.h"
#include "platform/audio/Audio.h"
#include "platform/audio/sdl/SdlAudio.h"
#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenInfo.h"
#include "platform/schedule/FramePacer.h"
#include "platform/ui/ServiceOverlays.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/InterfaceInput.h"
#include "platform/window/Screenshot.h"
#include "platform/window/Window.h"
#include "ui/common/CurrentLevel.h"
#include "ui/ShellStartUp.h"
#include "ui/menu/SceneMainUI.h"
#include "ui/menu/TapToPlayUI.h"
#include "ui/panels/UIPanelManager.h"

namespace {

constexpr int kExitCannotStart = 3;
constexpr int kScreenshotFrames = 90;
// A frame longer than this (a stall, a debugger) is played as this long, so the match does
// not jump.
constexpr float kLongestFrame = 0.1f;
// Where the screenshot run taps to start its level: the middle of the lower screen.
constexpr float kAutoTapX = 640, kAutoTapY = 520;

class FrameClock {
public:
    float Tick() {
        auto now = std::chrono::steady_clock::now();
        float seconds = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        return seconds < kLongestFrame ? seconds : kLongestFrame;
    }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// The whole run in one world: the main menu and the panels live across scene loads, each
// level's scene replaces the one before.
class WindowedRun final : public IScriptTarget {
public:
    WindowedRun(const Options& options, engine::Window& window, engine::GlRenderer& renderer)
        : options_(options), window_(window), renderer_(renderer), world_(options.seed), ui_(world_), match_(world_) {}
    ~WindowedRun() override {
        world_.RemoveSystem(&renderer_);
        renderer_.SetInterfaceSource(nullptr);
    }

    bool Start(std::string& error);
    // Frames until the player closes the window, the script quits or --frames have run.
    int Run();

    void Screenshot(const std::string& file) override { pendingShots_.push_back(file); }
    void Quit() override { quit_ = true; }

private:
    bool FixedFrames() const { return options_.screenshot || options_.input; }
    void FeedInput();
    void TrackMatch(float frameSeconds);
    bool SaveShots();
    void WriteTimeline();

    const Options& options_;
    engine::Window& window_;
    engine::GlRenderer& renderer_;
    engine::World world_;
    engine::ui::UiSystem ui_;
    HeadlessMatch match_;  // the physics and navigation of every level
    AutoplayPolicy policy_;
    std::optional<InputScript> script_;
    std::vector<std::string> pendingShots_;
    engine::Handle<GameManager> controller_;
    std::optional<double> matchTime_;
    std::optional<double> resultTime_;
    int frames_ = 0;
    bool timelineWritten_ = false;  // the current match's timeline is in --timeline's file
    bool quit_ = false;
    bool failed_ = false;
};

bool WindowedRun::Start(std::string& error) {
    if (options_.input) {
        script_ = InputScript::Load(*options_.input, error);
        if (!script_) return false;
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
    renderer_.SetInterfaceSource([this] { return &ui_.BuildDrawList(); });
    world_.AddSystem(&renderer_);
    // The menu starts (and shows itself) in the first frame; --level goes on to the level.
    world_.Step(HeadlessMatch::kFrame);
    if (options_.level) {
        if (SceneMainUI* menu = SceneMainUI::Instance()) menu->Hide();
        if (options_.playerIsKiller) ForcePlayerSide(*options_.playerIsKiller);
        LoadCurrentLevel();
    }
    return true;
}

void WindowedRun::FeedInput() {
    if (script_) script_->Feed({world_.time().unscaledTime, matchTime_, resultTime_}, *this);
    // The first tap only starts the match; the autoplay's finger goes down after it.
    const bool waitingForTap = TapToPlayUI::isListener && !SceneMainUI::IsShow;
    GameManager* match = controller_.Get();
    if (options_.autoplay && match && !waitingForTap) policy_.Feed(world_, match);
    // Autoplay or a picture without a script: tap as soon as the level waits (a script taps
    // for itself).
    if (waitingForTap && !script_ && (options_.autoplay || options_.screenshot)) {
        const engine::Vector2 at = engine::ScreenInfo::FlipY({kAutoTapX, kAutoTapY});
        engine::Input::PointerDown(at);
        engine::Input::PointerUp(at);
    }
    engine::FeedInterface(ui_, world_);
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
        policy_.Reset();
        // Walls between the camera and what the player must see are drawn see-through.
        engine::Camera* camera = world_.FindObjectOfType<CameraFllow>() ? CameraFllow::LevelCamera(world_) : nullptr;
        if (camera && !camera->gameObject().GetComponent<SeeThroughWalls>())
            camera->gameObject().AddComponent<SeeThroughWalls>();
        return;
    }
    *matchTime_ += GameManager::Speed * frameSeconds;
    if (resultTime_)
        *resultTime_ += frameSeconds;
    else if (match->timeline() && match->timeline()->Count(MatchEventKind::ResultShown) > 0) {
        resultTime_ = 0;
        WriteTimeline();
    }
}

void WindowedRun::WriteTimeline() {
    GameManager* match = controller_.Get();
    if (!options_.timeline || timelineWritten_ || !match || !match->timeline()) return;
    timelineWritten_ = true;
    std::FILE* out = std::fopen(options_.timeline->c_str(), "a");
    if (!out) {
        std::fprintf(stderr, "nightchase: cannot write the timeline to %s\n", options_.timeline->c_str());
        return;
    }
    match->timeline()->Print(out);
    std::fclose(out);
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

int WindowedRun::Run() {
    FrameClock clock;
    engine::FramePacer pacer;
    const int shotFrame = options_.frames.value_or(kScreenshotFrames);
    while (!quit_) {
        window_.PollEvents();
        if (window_.closeRequested() || engine::application::QuitRequested()) break;
        FeedInput();
        const float frameSeconds = FixedFrames() ? HeadlessMatch::kFrame : clock.Tick();
        world_.Step(frameSeconds);
        TrackMatch(frameSeconds);
        ++frames_;
        if (options_.screenshot && frames_ >= shotFrame) {
            Screenshot(*options_.screenshot);
            quit_ = true;
        }
        if (!SaveShots()) break;
        if (options_.frames && frames_ >= *options_.frames) quit_ = true;
        window_.Present();
        // 60 frames a second where vsync is off or ignored (Xvfb, some software drivers).
        if (!FixedFrames()) pacer.Wait();
    }
    WriteTimeline();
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

int RunWindowed(const Options& options) {
    std::string error;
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
    InstallOutsideServices();

    int status = kExitCannotStart;
    {
        WindowedRun run(options, *window, *renderer);
        if (run.Start(error))
            status = run.Run();
        else
            std::fprintf(stderr, "nightchase: %s\n", error.c_str());
    }
    PanelStack::SetPanelStack(nullptr);
    renderer.reset();  // before the window and its drawing context go
    return status;
}
