// The menu's and results screens' icons (white, for tinting) and the screen-edge vignette.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/SpriteArt.h"
#include "platform/render/SpritePainter.h"

namespace engine::art {

namespace {
const Color kWhite = Hex(0xFFFFFF);
const Color kShade = Hex(0xFFFFFF, 0.55f);  // a lighter part of a white icon
}  // namespace

// Corners are fractions of the size, so the shape scales with it: at 100 they are (30, 18), (30,
// 82) and (84, 50). Their mean x is 48, which keeps the triangle looking centred although its tip
// reaches further right.
Image PlayIcon(int size) {
    Image image(size, size);
    SpritePainter p(image);
    const float s = float(size);
    const std::array<PaintPoint, 3> triangle{{{s * 0.3f, s * 0.18f}, {s * 0.3f, s * 0.82f}, {s * 0.84f, s * 0.5f}}};
    p.Polygon(triangle, kWhite);
    return image;
}

Image GearIcon(int size) {
    Image image(size, size);
    SpritePainter p(image);
    const float s = float(size);
    const PaintPoint o{s / 2, s / 2};
    p.Star(o, s * 0.47f, s * 0.36f, 8, 22.5f, kWhite);
    // Shares the star's smaller radius, so the body is a full circle and just the points stand out
    // as teeth.
    p.Disc(o, s * 0.36f, kWhite);
    p.Disc(o, s * 0.15f, Hex(0x000000, 0));
    // Punch the hole: paint it clear pixel by pixel (the painter only blends over).
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measures from the pixel's centre, which keeps the hole symmetric: at size 64 the
            // columns 31 and 32 both lie 0.5 from the middle.
            const float d = std::hypot(x + 0.5f - o.x, y + 0.5f - o.y);
            // Just the alpha byte is cleared, and the test is all or nothing, so the rim of the
            // hole has no soft edge. This has to follow the painting, or the body would cover the
            // hole again.
            if (d < s * 0.15f) image.At(x, y)[3] = 0;
        }
    return image;
}

Image UpgradeIcon(int size) {
    Image image(size, size);
    SpritePainter p(image);
    const float s = float(size);
    const std::array<PaintPoint, 3> head{{{s * 0.5f, s * 0.1f}, {s * 0.12f, s * 0.5f}, {s * 0.88f, s * 0.5f}}};
    p.Polygon(head, kWhite);
    // The shaft starts at 0.45, inside the head that ends at 0.5, so no gap opens between them at
    // small sizes.
    p.RoundRect(s * 0.34f, s * 0.45f, s * 0.66f, s * 0.9f, s * 0.05f, kWhite);
    return image;
}

Image ChestIcon(int size) {
    Image image(size, size);
    SpritePainter p(image);
    const float s = float(size);
    p.RoundRect(s * 0.1f, s * 0.22f, s * 0.9f, s * 0.5f, s * 0.12f, kShade);
    // Drawn after the lid and overlapping it from 0.46 to 0.5, so the body's solid edge covers the
    // lid's lower end.
    p.RoundRect(s * 0.1f, s * 0.46f, s * 0.9f, s * 0.88f, s * 0.06f, kWhite);
    p.RoundRect(s * 0.42f, s * 0.4f, s * 0.58f, s * 0.62f, s * 0.03f, kShade);
    return image;
}

Image ShirtIcon(int size) {
    Image image(size, size);
    SpritePainter p(image);
    const float s = float(size);
    // The points run round the outline in order and mirror each other about x = 0.5, such as 0.92
    // with 0.08. Move a point together with its partner to keep the shirt even.
    const std::array<PaintPoint, 10> shirt{{{s * 0.36f, s * 0.12f},
                                            {s * 0.64f, s * 0.12f},
                                            {s * 0.92f, s * 0.3f},
                                            {s * 0.8f, s * 0.48f},
                                            {s * 0.72f, s * 0.42f},
                                            {s * 0.72f, s * 0.9f},
                                            {s * 0.28f, s * 0.9f},
                                            {s * 0.28f, s * 0.42f},
                                            {s * 0.2f, s * 0.48f},
                                            {s * 0.08f, s * 0.3f}}};
    p.Polygon(shirt, kWhite);
    return image;
}

Image VideoIcon(int size) {
    Image image(size, size);
    SpritePainter p(image);
    const float s = float(size);
    p.RoundRect(s * 0.06f, s * 0.22f, s * 0.94f, s * 0.78f, s * 0.12f, kWhite);
    const std::array<PaintPoint, 3> triangle{{{s * 0.4f, s * 0.36f}, {s * 0.4f, s * 0.64f}, {s * 0.64f, s * 0.5f}}};
    // This part has a colour of its own, so a tint that multiplies would shift it instead of
    // showing as it is.
    p.Polygon(triangle, Hex(0xE63946));
    return image;
}

Image HandIcon(int size) {
    Image image(size, size);
    SpritePainter p(image);
    const float s = float(size);
    p.RoundRect(s * 0.4f, s * 0.04f, s * 0.56f, s * 0.6f, s * 0.08f, kWhite);     // the finger
    // Starts at 0.44 while the finger runs down to 0.6, so the two join as one shape.
    p.RoundRect(s * 0.28f, s * 0.44f, s * 0.86f, s * 0.96f, s * 0.16f, kWhite);  // the palm
    p.Line({s * 0.4f, s * 0.62f}, {s * 0.74f, s * 0.62f}, s * 0.03f, Hex(0xB0BEC5));
    return image;
}

Image CheckIcon(int size) {
    Image image(size, size);
    SpritePainter p(image);
    const float s = float(size);
    // Both bars use the point (0.42, 0.76), which closes the corner of the tick; change it in both
    // lines.
    p.Bar({s * 0.18f, s * 0.52f}, {s * 0.42f, s * 0.76f}, s * 0.14f, kWhite);
    p.Bar({s * 0.42f, s * 0.76f}, {s * 0.84f, s * 0.26f}, s * 0.14f, kWhite);
    return image;
}

Image CrossIcon(int size) {
    Image image(size, size);
    SpritePainter p(image);
    const float s = float(size);
    p.Bar({s * 0.22f, s * 0.22f}, {s * 0.78f, s * 0.78f}, s * 0.14f, kWhite);
    // The same bar with x mirrored, so the two cross in the middle of the image.
    p.Bar({s * 0.78f, s * 0.22f}, {s * 0.22f, s * 0.78f}, s * 0.14f, kWhite);
    return image;
}

// Writes every pixel itself and needs no painter. Taking the larger of the two distances, not
// their length, makes the fade follow the square border instead of a circle.
Image Vignette(int size) {
    Image image(size, size);
    const float half = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
            // Stays 0 up to 0.55 of the way out and reaches 1 at the border: at 0.775 it is 0.5.
            const float edge = std::clamp((std::max(std::fabs(dx), std::fabs(dy)) - 0.55f) / 0.45f, 0.0f, 1.0f);
            std::uint8_t* px = image.At(x, y);
            // Colour is white even where alpha is 0, so filtering between pixels brings in no dark
            // fringe.
            px[0] = px[1] = px[2] = 255;
            // Squaring makes the fade start gently: an edge of 0.5 gives 63, not 127.
            px[3] = static_cast<std::uint8_t>(255 * edge * edge);
        }
    return image;
}

}  // namespace engine::art
