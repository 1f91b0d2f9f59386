#include "app/WindowedGame.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/HeadlessMatch.h"
#include "app/StatusLine.h"
#include "combat/audio/AudioManager.h"
#include "foundation/settings/KeyCatalogue.h"
#include "match/controller/GameManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/sdl/SdlAudio.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/ServiceOverlays.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/InterfaceInput.h"
#include "platform/window/Screenshot.h"
#include "platform/window/Window.h"
#include "ui/panels/UIPanelManager.h"

namespace {

constexpr int kExitCannotStart = 3;
constexpr int kScreenshotFrames = 90;
// A frame longer than this (a stall, a debugger) is played as this long, so the match does
// not jump.
constexpr float kLongestFrame = 0.1f;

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

int StoredLevel() { return engine::Preferences().GetInt(PrefKeys::Level.name, PrefKeys::Level.defaultValue); }

}  // namespace

int RunWindowed(const Options& options) {
    std::string error;
    engine::WindowOptions windowOptions;
    windowOptions.vsync = !options.screenshot;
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
    if (auto audio = engine::OpenSdlAudio()) engine::SetAudio(std::move(audio));
    AudioManager::InstallAsSoundManager();
    UIPanelManager::Install();

    const int level = options.level.value_or(StoredLevel());
    int status = 0;
    bool playing = true;
    while (playing) {
        // One world per match: a replay starts from a clean scene.
        engine::World world(options.seed);
        engine::ui::UiSystem ui(world);
        engine::ui::ServiceOverlays::Install(world);  // ads and purchases show in the window
        HeadlessMatch match(world);
        if (!match.Load(level, error)) {
            std::fprintf(stderr, "nightchase: %s\n", error.c_str());
            return kExitCannotStart;
        }
        StatusLine status_line(world, level);
        renderer->SetInterfaceSource([&ui] { return &ui.BuildDrawList(); });
        world.AddSystem(renderer.get());

        FrameClock clock;
        bool tapped = false;
        int frames = 0;
        for (;;) {
            window->PollEvents();
            if (window->closeRequested()) {
                playing = false;
                break;
            }
            engine::FeedInterface(ui, world);
            const bool tap = engine::Input::pointerPressedThisFrame() && !engine::Input::pointerClaimed();
            if (!tapped && (tap || options.screenshot)) {
                match.Tap();
                tapped = true;
            }
            if (match.Over() && tap) break;  // play the level again
            world.Step(options.screenshot ? HeadlessMatch::kFrame : clock.Tick());
            status_line.Refresh();
            ++frames;
            if (options.screenshot && frames >= options.frames.value_or(kScreenshotFrames)) {
                if (!engine::SaveScreenshot(*options.screenshot)) {
                    std::fprintf(stderr, "nightchase: cannot write the screenshot %s\n", options.screenshot->c_str());
                    status = kExitCannotStart;
                }
                playing = false;
                break;
            }
            if (options.frames && !options.screenshot && frames >= *options.frames) {
                playing = false;
                break;
            }
            window->Present();
        }
        world.RemoveSystem(renderer.get());
        renderer->SetInterfaceSource(nullptr);
    }
    renderer.reset();  // before the window and its drawing context go
    return status;
}
