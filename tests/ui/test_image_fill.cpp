// Images: plain and sprite quads, native size, and the geometry of filled images: the
// horizontal and vertical wipes and the radial sweep's fan.
#include <cmath>
#include <vector>

#include "UiTestSupport.h"
#include "platform/render/Image.h"

using namespace uitest;

namespace {

// Half the cross product of two edges. The absolute value makes the winding irrelevant, and a
// triangle with two equal corners counts as 0.
float TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}

// Area covered by the quads, each drawn as triangles (0, 1, 2) and (0, 2, 3).
float CoveredArea(const std::vector<engine::UiQuad>& quads) {
    float area = 0;
    // Areas are summed without looking for overlap, so quads that covered each other would push
    // the total above the real share.
    for (const auto& q : quads)
        area += TriangleArea(q.corners[0], q.corners[1], q.corners[2]) + TriangleArea(q.corners[0], q.corners[2], q.corners[3]);
    return area;
}

class ImageFill : public UiTest {
protected:
    // Null until Place() makes it, so a test calls Place() before it touches the image.
    Image* image = nullptr;
    const std::vector<engine::UiQuad>& Draw() { return ui.BuildDrawList().quads; }
    void Place(float x, float y, float w, float h) { image = ImageAt("Image", nullptr, At(x, y, w, h)); }
};

// Both rectangles are written x, y, width, height: {250, 100, 50, 100} has its min at (250, 100)
// and its max at (300, 200).
struct WipeCase {
    FillMethod method;
    int origin;
    float amount;
    UiRect expectedScreen;  // of a 200 x 100 image at (100, 100)
    UiRect expectedUv;
};

TEST_F(ImageFill, HorizontalAndVerticalWipesCutTheQuadAndItsTexture) {
    // Screen y grows downwards, so a vertical wipe from origin 0 keeps the bottom: 0.3 of 100 px
    // leaves y 170 to 200 and the texture's v from 0.7 to 1. Origin 1 keeps the top.
    const WipeCase cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {100, 100, 50, 100}, {0, 0, 0.25f, 1}},
        {FillMethod::Horizontal, 1, 0.25f, {250, 100, 50, 100}, {0.75f, 0, 0.25f, 1}},
        {FillMethod::Vertical, 0, 0.3f, {100, 170, 200, 30}, {0, 0.7f, 1, 0.3f}},
        {FillMethod::Vertical, 1, 0.3f, {100, 100, 200, 30}, {0, 0, 1, 0.3f}},
        {FillMethod::Horizontal, 0, 1.5f, {100, 100, 200, 100}, {0, 0, 1, 1}},  // clamped
    };
    Place(100, 100, 200, 100);
    image->type = ImageType::Filled;
    for (const WipeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                        << " amount " << c.amount);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        const auto& quads = Draw();
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_TRUE(Near(quads[0].corners[0], c.expectedScreen.min(), 1e-3f));
        EXPECT_TRUE(Near(quads[0].corners[2], c.expectedScreen.max(), 1e-3f));
        EXPECT_TRUE(Near(quads[0].uv[0], c.expectedUv.min(), 1e-5f));
        EXPECT_TRUE(Near(quads[0].uv[2], c.expectedUv.max(), 1e-5f));
    }
    // An empty fill emits no quad at all, rather than one of zero width.
    image->fillAmount = 0;
    EXPECT_TRUE(Draw().empty());
}

// The share of a w x h rectangle a radial sweep should cover, by sampling: a point is in when
// its direction from the centre (on the rectangle squashed to a square) lies within the sweep.
float SampledRadialShare(int origin, bool clockwise, float amount) {
    // Degrees at which each origin starts. With y pointing down, 90 is the bottom, 0 the right,
    // 270 the top and 180 the left, and growing angles turn clockwise on the screen.
    static constexpr float kStart[4] = {90, 0, 270, 180};
    const int n = 400;
    int inside = 0;
    for (int iy = 0; iy < n; ++iy)
        for (int ix = 0; ix < n; ++ix) {
            // Samples sit at cell centres between -1 and 1. With n even none falls on 0, so the
            // centre itself, which has no direction, is not sampled.
            const float x = (ix + 0.5f) / n * 2 - 1, y = (iy + 0.5f) / n * 2 - 1;
            float angle = std::atan2(y, x) * 57.29578f;
            float rel = clockwise ? angle - kStart[origin] : kStart[origin] - angle;
            // The difference can come close to -450 and fmod keeps the sign, so 720 is added
            // first. Clockwise from origin 2, the up-right direction is -45 - 270 = -315, which
            // becomes 45 and is inside for amounts above 0.125.
            rel = std::fmod(rel + 720.0f, 360.0f);
            inside += rel < amount * 360.0f;
        }
    return static_cast<float>(inside) / (n * n);
}

TEST_F(ImageFill, RadialSweepsAreFansFromTheCentreCoveringTheSweptShare) {
    Place(100, 100, 200, 120);  // not square: angles are measured on the squashed square
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Radial360;
    const Vector2 centre{200, 160};
    const float fullArea = 200 * 120;
    for (int origin = 0; origin < 4; ++origin)
        for (bool clockwise : {true, false})
            for (float amount : {0.1f, 0.25f, 0.4f, 0.5f, 0.66f, 0.875f, 0.99f, 1.0f}) {
                SCOPED_TRACE(testing::Message() << "origin " << origin << (clockwise ? " cw " : " ccw ") << amount);
                image->fillOrigin = origin;
                image->fillClockwise = clockwise;
                image->fillAmount = amount;
                const auto& quads = Draw();
                ASSERT_FALSE(quads.empty());
                // The rim has at most six points, giving five triangles; two fit in a quad, hence
                // three quads.
                EXPECT_LE(quads.size(), 3u);  // at most five triangles: start, four corners, end
                for (const auto& q : quads) {
                    EXPECT_TRUE(Near(q.corners[0], centre, 1e-3f));
                    EXPECT_TRUE(Near(q.uv[0], {0.5f, 0.5f}, 1e-5f));
                    // Corner 0 is the shared centre; the other three lie on the rim, and the
                    // texture follows the position linearly: (300, 160) has uv (1, 0.5).
                    for (int k = 1; k < 4; ++k) {
                        const Vector2 p = q.corners[k];
                        const bool onEdge = std::fabs(p.x - 100) < 1e-2f || std::fabs(p.x - 300) < 1e-2f ||
                                            std::fabs(p.y - 100) < 1e-2f || std::fabs(p.y - 220) < 1e-2f;
                        EXPECT_TRUE(onEdge) << p.x << "," << p.y;
                        EXPECT_TRUE(Near(q.uv[k], {(p.x - 100) / 200, (p.y - 100) / 120}, 1e-4f));
                    }
                }
                // Squashing keeps area ratios, so the square's share holds for the rectangle. It
                // is not the amount itself: 0.1 from the middle of a side sweeps 36 degrees and
                // covers about 0.091.
                EXPECT_NEAR(CoveredArea(quads) / fullArea, SampledRadialShare(origin, clockwise, amount), 0.004f);
            }
}

TEST_F(ImageFill, AQuarterSweepFromTheTopClockwiseIsTheTopRightQuarter) {
    Place(100, 100, 200, 200);
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Radial360;
    // fillClockwise is left at its default, so the expected quarter also depends on that default
    // being clockwise.
    image->fillOrigin = 2;
    image->fillAmount = 0.25f;
    for (const auto& q : Draw())
        for (const Vector2& p : q.corners) {
            EXPECT_GE(p.x, 200 - 1e-3f);
            EXPECT_LE(p.y, 200 + 1e-3f);
        }
    EXPECT_NEAR(CoveredArea(Draw()), 100 * 100, 0.5f);
}

TEST_F(ImageFill, SpritesGiveTheTextureTheirNativeSizeAndTheirProportions) {
    engine::SpriteLibrary::Get().Add("Test/Flag", engine::Image(64, 32));
    const engine::Sprite* flag = engine::SpriteLibrary::Get().Find("Test/Flag");
    Place(100, 100, 200, 200);
    image->sprite = "Test/Flag";
    auto quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].image, flag->image);

    // 64 x 32 is 2:1, so the 200 x 200 box holds a 200 x 100 picture, centred with 50 px free
    // above and below.
    image->preserveAspect = true;
    quads = Draw();
    EXPECT_TRUE(Near(quads[0].corners[0], {100, 150}));
    EXPECT_TRUE(Near(quads[0].corners[2], {300, 250}));

    image->SetNativeSize();
    ui.Layout();
    EXPECT_TRUE(Near(RectOf(*image).size(), {64, 32}));

    // A name the library does not know draws a plain rectangle of the image's colour.
    image->sprite = "Test/Missing";
    image->color = {0.2f, 0.4f, 0.6f, 1};
    quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].image, nullptr);
    EXPECT_EQ(quads[0].color, Color(0.2f, 0.4f, 0.6f, 1));
}

}  // namespace
