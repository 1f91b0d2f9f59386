#pragma once
// What the interface toolkit hands the renderer each frame: textured, coloured quads in
// screen pixels (origin top-left, y down), back to front. Text arrives as quads on glyph
// atlas pages. The list is cleared and refilled every frame; its buffers keep their capacity.
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace engine {

struct Image;

struct UiQuad {
    Vector2 corners[4];  // top-left, top-right, bottom-right, bottom-left
    Vector2 uv[4];       // 0..1 within the image
    const Image* image = nullptr;  // nullptr: solid colour
    Color color;
};

struct UiDrawList {
    std::vector<UiQuad> quads;
    void Clear() { quads.clear(); }
};

}  // namespace engine
