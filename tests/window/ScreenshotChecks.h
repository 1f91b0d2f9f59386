#pragma once
// Checks on screenshots (top row first, as SaveScreenshot writes them): what is drawn at a
// place, and whether the frame is blank. Colours are compared by hue and brightness, since
// lighting changes a surface's brightness from one place to the next.
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Image.h"

namespace testsupport {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct PixelRect {
    int x = 0, y = 0, width = 1, height = 1;  // top-left origin
};

// The screenshot at `path`; an empty image and the reason in `error` when it cannot be read.
engine::Image LoadScreenshot(const std::string& path, std::string& error);

Rgb PixelAt(const engine::Image& image, int x, int y);
// The same colour within `tolerance` per channel (0..255): for unlit interface colours.
bool SameColour(Rgb pixel, engine::Color expected, int tolerance = 3);
// The pixel's colour points the same way as `expected` (within `maxDegrees` in RGB space)
// and is not near black: a lit surface of that colour.
bool LooksLike(Rgb pixel, engine::Color expected, float maxDegrees = 10);
// The share (0..1) of the rectangle's pixels that look like `expected`.
float ShareLookingLike(const engine::Image& image, PixelRect rect, engine::Color expected, float maxDegrees = 10);
// The share of the rectangle's pixels within `tolerance` of `expected`.
float ShareOfColour(const engine::Image& image, PixelRect rect, engine::Color expected, int tolerance = 3);
// Distinct colours on a sparse grid (every `step` pixels): a blank frame has one or two.
int DistinctColours(const engine::Image& image, int step = 8);
// A square of side 2 * half + 1 around a point, clipped to the image.
PixelRect Around(const engine::Image& image, engine::Vector2 topLeftPoint, int half);
// "(r, g, b)" for messages.
std::string Describe(Rgb pixel);

}  // namespace testsupport
