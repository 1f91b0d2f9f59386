#pragma once
// The window the pixel tests draw in: a private X display, the window and its renderer,
// opened once per test suite. Without Xvfb the tests skip; with it, a window that does not
// open is a failure (the reason is in `failure`).
#include <memory>
#include <string>

#include "XvfbSession.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/Window.h"

namespace testsupport {

struct TestWindow {
    std::unique_ptr<XvfbSession> display;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderer> renderer;
    bool xvfbMissing = false;
    std::string failure;

    void Open() {
        if (!XvfbSession::Available()) {
            xvfbMissing = true;
            return;
        }
        std::string error;
        display = XvfbSession::Start(error);
        if (display) {
            engine::WindowOptions options;
            options.vsync = false;
            window = engine::Window::Open(options, error);
        }
        if (window) renderer = engine::GlRenderer::Create(error);
        if (!renderer) failure = "no window: " + error;
    }
    void Close() {
        renderer.reset();
        window.reset();
        display.reset();
    }
};

}  // namespace testsupport
