/*
 * Opens an SDL window with an OpenGL context and turns SDL's events into Input calls. Open builds
 * the window in steps and gives up with a reason when one fails; the destructor then releases
 * whatever was made so far. PollEvents drains SDL's queue through HandleEvent, which offers each
 * event to the pad first and converts pointer positions to drawable pixels. Size changes made by
 * the system, SetSize or SetFullscreen end in RefreshSize, which passes the drawable size on to
 * ScreenInfo.
 */
#include "platform/window/Window.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/sdl/SdlLibrary.h"
#include "platform/window/GlFunctions.h"
#include "platform/window/SdlKeys.h"
#include "platform/window/SdlPad.h"

namespace engine {

// The system clipboard for Input while the window is open.
struct Window::Clipboard final : ClipboardBackend {
    explicit Clipboard(SDL_Window* w) : window(w) {}
    std::string Get() override {
        // SDL hands over the memory of this text, so it is copied first and then released with
        // SDL's own free. A null pointer becomes an empty string.
        char* text = Sdl().GetClipboardText();
        std::string result = text ? text : "";
        Sdl().free(text);
        return result;
    }
    // SDL reads up to a terminating zero, which a string_view need not have, hence the temporary
    // string.
    void Set(std::string_view text) override { Sdl().SetClipboardText(std::string(text).c_str()); }
    bool PlayerOwned() const override { return (Sdl().GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0; }
    SDL_Window* window;
};

namespace {

bool InitVideo(std::string& error) {
    if (!LoadSdl(error)) {
        error = "cannot load SDL: " + error;
        return false;
    }
    // Mouse and touch stay apart: we map each to the pointer ourselves.
    Sdl().SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    Sdl().SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Keeps SDL from asking an X11 compositor to step aside for this window.
    Sdl().SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (Sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + Sdl().GetError();
        return false;
    }
    // SDL reads these attributes when the window and its context are created, so they must be set
    // before Open calls CreateWindow.
    Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    Sdl().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    Sdl().GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Sdl().GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Sdl().GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Sdl().GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    Sdl().GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    Sdl().GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    return true;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (!InitVideo(error)) return nullptr;
    // From here on an early return destroys w, and its destructor quits video and frees the window
    // and context if they exist. When InitVideo fails there is no Window yet, so nothing is torn
    // down.
    std::unique_ptr<Window> w(new Window());
    // With high DPI allowed the drawable can have more pixels than the window has units, which is
    // why HandleEvent scales mouse positions.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = Sdl().CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) {
        error = std::string("cannot open the window: ") + Sdl().GetError();
        return nullptr;
    }
    w->context_ = Sdl().GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("no OpenGL 3.3 core context: ") + Sdl().GetError();
        return nullptr;
    }
    const char* missing = nullptr;
    // Runs after GL_CreateContext, which leaves the new context current; the GL_RENDERER query
    // below needs that too.
    if (!gl::Load(&missing)) {
        error = std::string("the OpenGL driver lacks ") + (missing ? missing : "a function");
        return nullptr;
    }
    Sdl().GL_SetSwapInterval(options.vsync ? 1 : 0);
    const auto* renderer = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    w->driverName_ = renderer ? renderer : "unknown";
    w->clipboard_ = std::make_unique<Clipboard>(w->window_);
    // Input gets a bare pointer while the Window keeps ownership, so the destructor has to take it
    // back before clipboard_ is freed.
    Input::SetClipboardBackend(w->clipboard_.get());
    // Turns on the SDL_TEXTINPUT and SDL_TEXTEDITING events that HandleEvent passes to Input.
    Sdl().StartTextInput();
    w->pad_ = std::make_unique<SdlPad>();
    w->RefreshSize();
    log::Writef("window: %dx%d pixels, OpenGL on %s", w->width(), w->height(), w->driverName_.c_str());
    return w;
}

// The order matters: the pad goes while SDL is still running, Input lets go of the clipboard
// before its object dies, the context goes before its window, and video stops last. Open may drop
// a half-built Window, so each handle is tested first.
Window::~Window() {
    pad_.reset();
    if (clipboard_) Input::SetClipboardBackend(nullptr);
    if (context_) Sdl().GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) Sdl().DestroyWindow(window_);
    Sdl().QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PollEvents(bool newInputFrame) {
    // Must come before the queue is drained, so that the events below land in the new input frame.
    if (newInputFrame) Input::BeginFrame();
    SDL_Event event;
    while (Sdl().PollEvent(&event)) HandleEvent(&event);
}

void Window::HandleEvent(const void* sdlEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    if (pad_ && pad_->Handle(e)) return;
    // Starting at 1 and testing for a positive size below keeps the scale factors from dividing by
    // zero.
    int windowW = 1, windowH = 1;
    Sdl().GetWindowSize(window_, &windowW, &windowH);
    // Window units to drawable pixels, y flipped to the bottom-left origin of screen points.
    const float sx = static_cast<float>(width()) / static_cast<float>(windowW > 0 ? windowW : 1);
    const float sy = static_cast<float>(height()) / static_cast<float>(windowH > 0 ? windowH : 1);
    // Mouse positions count window units from the top left. With an 800x600 window over 1600x1200
    // drawable pixels both factors are 2, so (100, 50) becomes (200, 1100).
    auto mouseAt = [&](int x, int y) {
        return Vector2(static_cast<float>(x) * sx, static_cast<float>(height()) - static_cast<float>(y) * sy);
    };
    // SDL gives finger positions as fractions of the window, so no window size is needed: (0.25,
    // 0.25) on 1600x1200 pixels becomes (400, 900).
    auto fingerAt = [&](float x, float y) {
        return Vector2(x * static_cast<float>(width()), (1 - y) * static_cast<float>(height()));
    };
    switch (e.type) {
        case SDL_QUIT: closeRequested_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshSize();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::FocusLost();
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL makes up from touches carry SDL_TOUCH_MOUSEID. They are
            // skipped, since the finger cases below already report the touch.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Input::PointerDown(mouseAt(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Input::PointerUp(mouseAt(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            // While a finger is the pointer, mouse movement must not pull it away.
            if (e.motion.which != SDL_TOUCH_MOUSEID && touchFinger_ < 0) Input::PointerMove(mouseAt(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL: Input::Scroll(static_cast<float>(e.wheel.y)); break;
        case SDL_FINGERDOWN:
            // Only one finger at a time drives the pointer; others that come down meanwhile are
            // ignored.
            if (touchFinger_ < 0) {
                touchFinger_ = static_cast<long long>(e.tfinger.fingerId);
                Input::PointerDown(fingerAt(e.tfinger.x, e.tfinger.y), true);
            }
            break;
        case SDL_FINGERMOTION:
            if (static_cast<long long>(e.tfinger.fingerId) == touchFinger_)
                Input::PointerMove(fingerAt(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (static_cast<long long>(e.tfinger.fingerId) == touchFinger_) {
                // Frees the pointer for the next finger that comes down. One already resting on
                // the screen does not take over, as only SDL_FINGERDOWN claims it.
                touchFinger_ = -1;
                Input::PointerUp(fingerAt(e.tfinger.x, e.tfinger.y));
            }
            break;
        case SDL_KEYDOWN:
            // Ignoring repeats makes a held F11 switch once instead of flickering. The key still
            // reaches Input below.
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
            Input::KeyDown(KeyFromSdl(e.key.keysym.sym), e.key.repeat != 0);
            break;
        case SDL_KEYUP: Input::KeyUp(KeyFromSdl(e.key.keysym.sym)); break;
        case SDL_TEXTINPUT: Input::TypeText(e.text.text); break;
        case SDL_TEXTEDITING: Input::SetComposition(e.edit.text); break;
        default: break;
    }
}

// Two ways count as full screen: the borderless window made by SetFullscreen, and SDL's desktop
// mode, which Open can ask for. That mode's flag has more than one bit, so the whole mask is
// compared.
bool Window::fullscreen() const {
    return coversDisplay_ ||
           (Sdl().GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// Full screen is a borderless window the size of its display, made by plainly moving and
// resizing it: that works with any window manager and without one (the desktop full-screen
// mode asks the window manager, and with none the window kept its size while SDL reported the
// display's, so the layout and the clicks missed). Leaving puts back the window as it was.
void Window::SetFullscreen(bool on) {
    if (on == fullscreen()) return;
    if ((Sdl().GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) Sdl().SetWindowFullscreen(window_, 0);
    if (on) {
        SDL_Rect display{};
        // Asked before the border, position or size is touched, so a failure here leaves them
        // alone.
        if (Sdl().GetDisplayBounds(Sdl().GetWindowDisplayIndex(window_), &display) != 0) {
            log::Writef("window: cannot switch full screen on: %s", Sdl().GetError());
            return;
        }
        // Has to be read before the window is moved and resized, because these are the values that
        // leaving full screen puts back.
        Sdl().GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        Sdl().GetWindowSize(window_, &windowed_.w, &windowed_.h);
        Sdl().SetWindowBordered(window_, SDL_FALSE);
        Sdl().SetWindowPosition(window_, display.x, display.y);
        Sdl().SetWindowSize(window_, display.w, display.h);
        Sdl().RaiseWindow(window_);
        coversDisplay_ = true;
        log::Writef("window: full screen on, %d x %d", display.w, display.h);
    } else {
        coversDisplay_ = false;
        Sdl().SetWindowBordered(window_, SDL_TRUE);
        Sdl().SetWindowSize(window_, windowed_.w, windowed_.h);
        Sdl().SetWindowPosition(window_, windowed_.x, windowed_.y);
        log::Writef("window: full screen off, %d x %d", windowed_.w, windowed_.h);
    }
    // Catches a size that took effect at once. If the system applies it later,
    // SDL_WINDOWEVENT_SIZE_CHANGED brings HandleEvent back to RefreshSize.
    RefreshSize();
}

void Window::SetSize(int w, int h) {
    Sdl().SetWindowSize(window_, w, h);
    RefreshSize();
}

// Asks SDL on each call instead of caching, so RefreshSize can compare the real size with the one
// ScreenInfo holds.
int Window::width() const {
    int w = 0, h = 0;
    Sdl().GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    Sdl().GL_GetDrawableSize(window_, &w, &h);
    return h;
}

// The layout follows the drawable size the window has once the system applied a change.
void Window::RefreshSize() {
    const int w = width(), h = height();
    // An unchanged size stops here, so a direct call followed by SDL's event for the same change
    // lays out once.
    if (w == ScreenInfo::width() && h == ScreenInfo::height()) return;
    ScreenInfo::Set(w, h);
    log::Writef("window: laid out for %d x %d pixels", w, h);
}

void Window::Present() {
    Sdl().GL_SwapWindow(window_);
    // How long a player waits for the first picture (bench/scripts/start_up.py reads it).
    if (presented_) return;
    presented_ = true;
    log::Writef("window: first frame on screen %.1f ms after the start", application::SecondsSinceStart() * 1e3);
}

}  // namespace engine
