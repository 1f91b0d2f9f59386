/*
 * Reads a PNG screenshot and answers questions about its colours. A typical check loads the image,
 * makes a small rectangle with Around and asks what share of it matches a colour, either per
 * channel or by direction in RGB space. Both share functions run the same clipped loop with a
 * different test, and that loop and DistinctColours fetch their pixels through PixelAt. Nothing is
 * kept between calls.
 */
#include "ScreenshotChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "platform/window/PngFile.h"

namespace testsupport {

engine::Image LoadScreenshot(const std::string& path, std::string& error) {
    engine::Image image;
    if (!engine::ReadPng(path, image, error)) return {};
    return image;
}

// Coordinates outside the image are moved to the nearest edge pixel, so x = -5 reads column 0.
// Alpha is dropped.
Rgb PixelAt(const engine::Image& image, int x, int y) {
    x = std::clamp(x, 0, image.width - 1);
    y = std::clamp(y, 0, image.height - 1);
    const std::uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2]};
}

bool SameColour(Rgb pixel, engine::Color expected, int tolerance) {
    // The expected channel is scaled to 0..255 and rounded first: 0.5 becomes 128, so a tolerance
    // of 3 accepts 125 to 131.
    auto near = [tolerance](int v, float e) { return std::abs(v - static_cast<int>(std::lround(e * 255))) <= tolerance; };
    return near(pixel.r, expected.r) && near(pixel.g, expected.g) && near(pixel.b, expected.b);
}

// Measures the angle between the two colours as vectors, which ignores brightness: (100, 50, 0)
// and (200, 100, 0) are zero degrees apart.
bool LooksLike(Rgb pixel, engine::Color expected, float maxDegrees) {
    const float pr = static_cast<float>(pixel.r), pg = static_cast<float>(pixel.g), pb = static_cast<float>(pixel.b);
    const float lenP = std::sqrt(pr * pr + pg * pg + pb * pb);
    const float lenE = std::sqrt(expected.r * expected.r + expected.g * expected.g + expected.b * expected.b);
    // Very dark pixels have no dependable direction. (10, 10, 10) has length 17.3 and is refused,
    // and a black expected colour matches nothing.
    if (lenP < 20 || lenE < 1e-4f) return false;
    float c = (pr * expected.r + pg * expected.g + pb * expected.b) / (lenP * lenE);
    // Rounding can push the cosine just past 1, where acos gives NaN and a perfect match would
    // compare as false.
    c = std::clamp(c, -1.0f, 1.0f);
    return std::acos(c) * 57.2957795f <= maxDegrees;
}

namespace {
// Counts just the pixels inside the image, so a rectangle half outside is judged on its visible
// half. One entirely outside gives 0, not a division by zero.
template <class Pred>
float Share(const engine::Image& image, PixelRect r, Pred pred) {
    int hits = 0, total = 0;
    for (int y = std::max(0, r.y); y < std::min(image.height, r.y + r.height); ++y)
        for (int x = std::max(0, r.x); x < std::min(image.width, r.x + r.width); ++x) {
            ++total;
            hits += pred(PixelAt(image, x, y)) ? 1 : 0;
        }
    return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}
}  // namespace

float ShareLookingLike(const engine::Image& image, PixelRect rect, engine::Color expected, float maxDegrees) {
    return Share(image, rect, [&](Rgb p) { return LooksLike(p, expected, maxDegrees); });
}

float ShareOfColour(const engine::Image& image, PixelRect rect, engine::Color expected, int tolerance) {
    return Share(image, rect, [&](Rgb p) { return SameColour(p, expected, tolerance); });
}

int DistinctColours(const engine::Image& image, int step) {
    std::set<int> colours;
    for (int y = 0; y < image.height; y += step)
        for (int x = 0; x < image.width; x += step) {
            Rgb p = PixelAt(image, x, y);
            // Packs the channels into one integer so that the set compares whole colours. The step
            // must be positive or the loops do not advance.
            colours.insert((p.r << 16) | (p.g << 8) | p.b);
        }
    return static_cast<int>(colours.size());
}

PixelRect Around(const engine::Image& image, engine::Vector2 p, int half) {
    const int cx = static_cast<int>(std::lround(p.x)), cy = static_cast<int>(std::lround(p.y));
    const int x0 = std::clamp(cx - half, 0, image.width), y0 = std::clamp(cy - half, 0, image.height);
    // The far edge is exclusive, hence the + 1. For a point at x = 2 with half = 3, the columns
    // run from 0 up to but not including 6, so the width is 6 instead of 7.
    const int x1 = std::clamp(cx + half + 1, 0, image.width), y1 = std::clamp(cy + half + 1, 0, image.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

std::string Describe(Rgb p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

}  // namespace testsupport
