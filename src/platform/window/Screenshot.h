#pragma once
// The picture drawn so far into the window's back buffer: take it after the frame is drawn
// and before Window::Present. Needs the window's context current.
#include <string>

#include "platform/render/Image.h"

namespace engine {

// Top row first, at the current ScreenInfo size.
Image CaptureBackBuffer();
// The same saved as a PNG file; false (and a logged line naming the path) when it cannot be.
bool SaveScreenshot(const std::string& path);

}  // namespace engine
