#pragma once
// The OpenGL 3.3 renderer of the window, a world system that draws at the end of each frame:
//   1. every active base camera of the world in order of depth (clearing to its background),
//      each followed by its overlay stack (clearing depth only); overlay cameras that are in
//      no stack draw after all base cameras, by depth;
//   2. per camera: opaque meshes front to back, then transparent ones back to front (both by
//      render queue first), lit by the main directional light, up to 8 point lights and the
//      ambient; then particles as camera-facing discs. While the main light has `shadows` on,
//      every opaque mesh is first drawn into its shadow map, and lit surfaces are shadowed;
//   3. the interface draw list on top of everything.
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
