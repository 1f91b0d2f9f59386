// The shape painter behind the built-in sprites: edges land where they are asked to and
// blend over one pixel.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/SpritePainter.h"

namespace {
using engine::Hex;
using engine::Image;
using engine::SpritePainter;

// A pixel is four bytes in the order red, green, blue, alpha, so index 3 is the opacity.
int Alpha(const Image& image, int x, int y) { return image.At(x, y)[3]; }

// Adds up opacity as fractions of a pixel. On an image that starts transparent, opaque paint
// therefore yields the shape's area in pixels, with a half-covered edge pixel adding about 0.5.
double Coverage(const Image& image) {
    double sum = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) sum += Alpha(image, x, y) / 255.0;
    return sum;
}

TEST(SpritePainter, RectanglesOnWholePixelsHaveHardEdges) {
    Image image(10, 10);
    // The last two coordinates are the far corner, not a size: 2 to 6 paints pixels 2, 3, 4 and 5
    // on each axis, 4 * 4 = 16 in all.
    SpritePainter(image).Rect(2, 2, 6, 6, Hex(0xFF0000));
    EXPECT_EQ(Alpha(image, 2, 2), 255);
    EXPECT_EQ(Alpha(image, 5, 5), 255);
    EXPECT_EQ(Alpha(image, 1, 3), 0);
    EXPECT_EQ(Alpha(image, 6, 3), 0);
    EXPECT_DOUBLE_EQ(Coverage(image), 16);
    EXPECT_EQ(image.At(3, 3)[0], 255);
    EXPECT_EQ(image.At(3, 3)[1], 0);
}

TEST(SpritePainter, AnEdgeInsideAPixelCoversItInPart) {
    Image image(4, 1);
    SpritePainter(image).Rect(0, 0, 2.5f, 1, Hex(0xFFFFFF));
    EXPECT_EQ(Alpha(image, 1, 0), 255);
    // The edge at 2.5 covers half of pixel 2: 0.5 * 255 = 127.5, and the tolerance of 1 admits
    // either rounding.
    EXPECT_NEAR(Alpha(image, 2, 0), 128, 1);
    EXPECT_EQ(Alpha(image, 3, 0), 0);
}

struct AreaCase {
    const char* shape;
    double expected;
};

class ShapeArea : public ::testing::TestWithParam<AreaCase> {};

// The shape's name picks the drawing call. A name that matches no branch paints nothing, so its
// coverage of 0 misses the expected area and the case fails.
TEST_P(ShapeArea, CoversItsArea) {
    Image image(64, 64);
    SpritePainter p(image);
    const std::string shape = GetParam().shape;
    const engine::Color white = Hex(0xFFFFFF);
    if (shape == "disc") p.Disc({32, 32}, 20, white);
    if (shape == "ring") p.Ring({32, 32}, 20, 10, white);
    if (shape == "triangle") {
        // A right triangle with two legs of 40, so its area is 40 * 40 / 2 = 800.
        const engine::PaintPoint t[] = {{10, 10}, {50, 10}, {10, 50}};
        p.Polygon(t, white);
    }
    if (shape == "half disc") p.Sector({32, 32}, 20, 0, 180, white);
    // The box is 40 by 30. Each rounded corner loses a square of side 8 less a quarter disc,
    // together (4 - pi) * 64, or about 55, which leaves about 1145.
    if (shape == "round rect") p.RoundRect(10, 10, 50, 40, 8, white);
    // The area is length times width, about 56.6 * 6 = 339. Round ends would add about 28, well
    // over the 2 % tolerance, so the ends must be flat.
    if (shape == "bar") p.Bar({10, 10}, {50, 50}, 6, white);
    EXPECT_NEAR(Coverage(image), GetParam().expected, GetParam().expected * 0.02);
}

const double kPi = std::acos(-1.0);
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeArea,
                         ::testing::Values(AreaCase{"disc", kPi * 400}, AreaCase{"ring", kPi * 300},
                                           AreaCase{"triangle", 800}, AreaCase{"half disc", kPi * 200},
                                           AreaCase{"round rect", 40 * 30 - (4 - kPi) * 64},
                                           AreaCase{"bar", std::sqrt(2.0) * 40 * 6}),
                         [](const auto& p) {
                             // GoogleTest accepts no spaces in test names, so "half disc" becomes
                             // "half_disc".
                             std::string n = p.param.shape;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

TEST(SpritePainter, TranslucentPaintBlendsOverWhatIsThere) {
    Image image(1, 1);
    SpritePainter p(image);
    p.Fill(Hex(0x0000FF));
    // Half red over opaque blue leaves about 127.5 of each, while alpha stays at 255 because the
    // paint below was already opaque.
    p.Fill(Hex(0xFF0000, 0.5f));
    const std::uint8_t* px = image.At(0, 0);
    EXPECT_NEAR(px[0], 128, 1);
    EXPECT_NEAR(px[2], 128, 1);
    EXPECT_EQ(px[3], 255);
}

TEST(SpritePainter, PaintStaysInsideTheClip) {
    Image image(10, 10);
    SpritePainter p(image);
    // The clip leaves columns 0 to 4 of 10 rows, hence the coverage of 50. It is lifted before the
    // disc, so there the image's own bounds must do the cutting.
    p.Clip(0, 0, 5, 10);
    p.Fill(Hex(0xFFFFFF));
    p.ResetClip();
    p.Disc({20, 20}, 3, Hex(0xFFFFFF));  // wholly outside the image: harmless
    EXPECT_EQ(Alpha(image, 4, 9), 255);
    EXPECT_EQ(Alpha(image, 5, 0), 0);
    EXPECT_DOUBLE_EQ(Coverage(image), 50);
}

}  // namespace
