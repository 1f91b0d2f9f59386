#pragma once
// PNG files of RGBA8 pictures (libpng), for screenshots and the pixel tests that read them.
#include <string>

#include "platform/render/Image.h"

namespace engine {

// False with the reason (naming the path) in `error`.
bool WritePng(const std::string& path, const Image& image, std::string& error);
// Any PNG colour type is converted to RGBA8. False with the reason in `error`.
bool ReadPng(const std::string& path, Image& out, std::string& error);

}  // namespace engine
