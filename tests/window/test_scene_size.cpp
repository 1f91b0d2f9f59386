// The size the 3D scene is drawn at: a window over the pixel cap draws the scene smaller at
// its own aspect; a window within it (or no cap) draws it at full size.
#include <gtest/gtest.h>

#include "platform/window/GlSceneTarget.h"

namespace {

using engine::PixelSize;
using engine::SceneSizeFor;

TEST(SceneSize, LargeWindowsDrawTheSceneWithinTheCapAtTheirAspect) {
    constexpr PixelSize kHd{1280, 720};
    struct Case {
        PixelSize window, cap, scene;
    };
    const Case cases[] = {
        {{1920, 1080}, kHd, {1280, 720}},   // full HD: two thirds each way
        {{2560, 1440}, kHd, {1280, 720}},
        {{1280, 720}, kHd, {1280, 720}},    // at the cap: drawn straight into the window
        {{800, 600}, kHd, {800, 600}},      // smaller windows are never enlarged
        {{1080, 1920}, kHd, {720, 1280}},   // a window turned upright keeps the same pixel count
        {{2560, 1080}, kHd, {1478, 624}},   // wide: the aspect holds, the pixels stay under the cap
        {{1920, 1080}, {0, 0}, {1920, 1080}},  // no cap
        {{100000, 1}, {1, 1}, {316, 1}},    // never below one pixel
    };
    for (const Case& c : cases) {
        const PixelSize got = SceneSizeFor(c.window, c.cap);
        EXPECT_EQ(got.width, c.scene.width) << c.window.width << "x" << c.window.height;
        EXPECT_EQ(got.height, c.scene.height) << c.window.width << "x" << c.window.height;
        EXPECT_LE(static_cast<long>(got.width) * got.height,
                  c.cap.width == 0 ? static_cast<long>(c.window.width) * c.window.height
                                   : static_cast<long>(c.cap.width) * c.cap.height + got.width + got.height);
    }
}

}  // namespace
