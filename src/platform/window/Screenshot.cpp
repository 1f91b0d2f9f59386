/*
 * Reads the back buffer into an Image, turns it upright, makes it opaque and optionally saves it
 * as a PNG, logging the outcome either way.
 */
#include "platform/window/Screenshot.h"

#include <cstring>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/ScreenInfo.h"
#include "platform/window/GlFunctions.h"
#include "platform/window/PngFile.h"

namespace engine {

Image CaptureBackBuffer() {
    const int w = ScreenInfo::width(), h = ScreenInfo::height();
    Image image(w, h);
    gl::ReadBuffer(GL_BACK);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // OpenGL's rows start at the bottom; ours at the top.
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> row(rowBytes);
    // Swaps rows from the outside inwards through one spare row. With h = 5, rows 0 and 4 and rows
    // 1 and 3 change places, and row 2 stays.
    for (int y = 0; y < h / 2; ++y) {
        std::uint8_t* top = image.At(0, y);
        std::uint8_t* bottom = image.At(0, h - 1 - y);
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
    // The window has no use for alpha: the picture is opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool SaveScreenshot(const std::string& path) {
    std::string error;
    if (WritePng(path, CaptureBackBuffer(), error)) {
        log::Writef("screenshot: %s", path.c_str());
        return true;
    }
    log::Writef("screenshot: %s", error.c_str());
    return false;
}

}  // namespace engine
