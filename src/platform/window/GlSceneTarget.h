#pragma once
// Private: the offscreen picture the 3D scene is drawn into when the window has more pixels
// than the scene may cost, and its stretch onto the window. On the software renderer a
// frame's cost grows with the pixels the scene fills (full HD fills 2.25 times the pixels of
// 1280 x 720); the interface stays sharp because it is drawn afterwards at the window's size.
//
// Costs: the colour and depth pictures are made when the scene's size changes (a resize of
// the window or of the cap), never per frame. The stretch is one textured pass over the
// window with a filtered lookup per pixel: on the software renderer with two threads it
// measured 4 to 8 ms at 1920 x 1080 on a loaded machine (the driver's scaled framebuffer blit
// cost about the same), so a cap saves less there than its pixel count suggests; a smaller
// source picture also samples faster.
#include <string>

#include "platform/window/GlFunctions.h"

namespace engine {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// The size the scene is drawn at for a window of `window` pixels when it may fill at most
// `cap.width * cap.height` pixels: the window's own size when it fits (or when the cap is
// 0 x 0), else the window scaled down evenly, so the picture keeps the window's aspect and
// the cap's pixel count whichever way the window is turned. Never below 1 x 1.
PixelSize SceneSizeFor(PixelSize window, PixelSize cap);

class GlSceneTarget {
public:
    GlSceneTarget() = default;
    ~GlSceneTarget();
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;

    // Compiles the stretch program; false with the reason (the caller then draws the scene
    // straight into the window).
    bool Create(std::string& error);
    bool ready() const { return program_ != 0; }

    // Makes (or remakes) the pictures at `size` when they have another size; false with the
    // reason when the driver refuses the framebuffer (the caller then draws straight into
    // the window).
    bool EnsureSize(PixelSize size, std::string& error);
    PixelSize size() const { return size_; }
    // How many times the pictures were made: once per size the scene took.
    int allocations() const { return allocations_; }

    // Draws go into the picture from here, with its viewport.
    void Bind();
    // Stretches the picture, filtered, over the whole of `window` in the window's own
    // framebuffer, and leaves that framebuffer bound with its viewport, depth testing on and
    // blending and culling off.
    void StretchToWindow(PixelSize window);

private:
    void Release();

    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    GLuint program_ = 0, emptyVertices_ = 0;
    GLint sceneUniform_ = -1;
    PixelSize size_;
    int allocations_ = 0;
};

}  // namespace engine
