#pragma once
// The OpenGL 3.3 renderer of the window, a world system that draws at the end of each frame:
//   1. the active base camera of the world with the highest depth (clearing to its
//      background), followed by its overlay stack (clearing depth only); overlay cameras that
//      are in no stack draw after it, by depth. Base cameras below the top one are not drawn:
//      each clears the whole picture, so nothing of theirs would show;
//   2. per camera: opaque meshes front to back, then transparent ones back to front (both by
//      render queue first), lit by the main directional light, up to 8 point lights and the
//      ambient; then particles as camera-facing discs. While the main light has `shadows` on,
//      opaque meshes are first drawn into its shadow map (those that stand still only when
//      they change, the moving ones every frame), and lit surfaces are shadowed;
//   3. the interface draw list on top of everything.
// The 3D scene (steps 1 and 2) fills at most a capped number of pixels: in a larger window it
// is drawn into a smaller offscreen picture of the window's aspect and stretched, filtered,
// over the window; the interface is always drawn at the window's own size, so it stays sharp.
// It needs the window's context current while it is made, used and destroyed (destroy it
// before the window). Nothing is allocated per frame once its buffers have grown to the scene.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/World.h"

namespace engine {

struct UiDrawList;

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
    int particles = 0;
    int interfaceQuads = 0;
    int shadowDrawCalls = 0;  // depth-only draws into the sun's shadow map
    int stillShadowLayers = 0;  // 1 in a frame that drew the map's still layer again
    int sceneWidth = 0;       // the pixels the 3D scene was drawn at
    int sceneHeight = 0;
    int sceneTargetAllocations = 0;  // offscreen pictures made so far (one per size taken)
};

class GlRenderer final : public IWorldSystem {
public:
    // Compiles the shaders; nullptr with the driver's message in `error` on failure.
    static std::unique_ptr<GlRenderer> Create(std::string& error);
    ~GlRenderer() override;

    void EndOfFrame(World& world) override { Render(world); }
    // Draws `world` into the back buffer now (the same as at the end of a frame).
    void Render(World& world);

    // Asked for the interface's draw list each time a frame is drawn (it may fill the list
    // right then); nullptr or an empty list draws no interface. The list must stay valid
    // until the call returns.
    void SetInterfaceSource(std::function<const UiDrawList*()> source);

    // The scene's pixel cap: at most width x height pixels (the window's aspect is kept, so
    // the count is what is capped). 0 x 0 draws the scene at the window's size. The picture
    // is remade only when the scene's size changes (a resize), never per frame.
    static constexpr int kDefaultSceneCapWidth = 1280;
    static constexpr int kDefaultSceneCapHeight = 720;
    void SetSceneCap(int width, int height);

    const RenderStats& stats() const;
    // Waits until everything drawn so far is in the back buffer (the software renderer draws
    // on its own threads): for measuring a frame, never needed to show one.
    void Finish();

private:
    GlRenderer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
