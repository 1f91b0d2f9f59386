#pragma once
// What the interface toolkit hands the renderer each frame: textured, coloured quads in
// screen pixels (origin top-left, y down), back to front. Text arrives as quads on glyph
// atlas pages. The list is cleared and refilled every frame; its buffers keep their capacity.
//
// Each quad is drawn as the two triangles (0, 1, 2) and (0, 2, 3): radial fills send fans
// that way (corner 0 is the fan's centre), so the split must not change.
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
    // Pictures whose pixels changed since the previous list (glyph atlas pages that gained
    // glyphs this frame): upload them again before drawing. A picture seen for the first
    // time needs uploading anyway and may or may not be listed.
    std::vector<const Image*> changedImages;
    void Clear() {
        quads.clear();
        changedImages.clear();
    }
};

}  // namespace engine
