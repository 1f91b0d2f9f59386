#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context. It feeds the global Input state
// (the mouse and the first finger as the pointer, keys, UTF-8 text, the system clipboard, the
// first game pad, a lost focus),
// keeps ScreenInfo at its drawable size, toggles full screen on F11 and records a close
// request. One window per program; use it from the thread that opened it.
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/ScreenInfo.h"

struct SDL_Window;

namespace engine {

class SdlPad;

struct WindowOptions {
    std::string title = "Night Chase";
    int width = ScreenInfo::kDefaultWidth;
    int height = ScreenInfo::kDefaultHeight;
    bool resizable = true;
    bool fullscreen = false;
    // Waits for the display at Present (off for benchmarks and screenshot runs).
    bool vsync = true;
};

class Window {
public:
    // Opens the window with its OpenGL context current. nullptr, with the reason in `error`,
    // when there is no display or the driver cannot give OpenGL 3.3 core.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts a new input frame (Input::BeginFrame) and feeds it every pending event. With
    // `newInputFrame` false the events join the current input frame instead: a game loop
    // that ran no step since the last poll keeps the presses nobody has read yet.
    void PollEvents(bool newInputFrame = true);
    // The player closed the window (or RequestClose was called): save and quit.
    bool closeRequested() const { return closeRequested_; }
    void RequestClose() { closeRequested_ = true; }

    bool fullscreen() const;
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }
    // Asks for a new size in screen units; ScreenInfo follows once the system has applied it.
    void SetSize(int width, int height);
    // Drawable pixels.
    int width() const;
    int height() const;

    // Shows what was drawn since the last Present. Take screenshots before this. The first
    // one logs how long after the start it came ("window: first frame on screen").
    void Present();
    // The OpenGL driver, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    std::string_view driverName() const { return driverName_; }

private:
    Window() = default;
    void HandleEvent(const void* sdlEvent);
    void RefreshSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    struct Clipboard;
    std::unique_ptr<Clipboard> clipboard_;
    std::unique_ptr<SdlPad> pad_;
    std::string driverName_;
    bool closeRequested_ = false;
    bool presented_ = false;
    bool coversDisplay_ = false;  // full screen: borderless at the display's bounds
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
    } windowed_;  // where the window was before full screen
    long long touchFinger_ = -1;  // the finger acting as the pointer; -1 when none
};

}  // namespace engine
