#pragma once
// The size of the picture the game draws into, in pixels. The window updates it when it is
// made and resized; headless runs keep 1280 x 720.
#include "platform/math/Vector3.h"

namespace engine {

class ScreenInfo {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int width();
    static int height();
    static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
    // Sizes below 1 pixel are raised to 1 (a minimised window).
    static void Set(int width, int height);
    // Between bottom-left screen points (input, world-to-screen) and top-left pixels (the
    // interface draw list, screenshots): the same flip both ways.
    static Vector2 FlipY(Vector2 p) { return {p.x, static_cast<float>(height()) - p.y}; }
    // Whether anything shows the picture. Headless runs say no, so work done only for the
    // picture (rebuilding meshes that nobody sees) can be skipped. Yes by default.
    static bool drawn();
    static void SetDrawn(bool drawn);
};

}  // namespace engine
