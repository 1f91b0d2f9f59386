#pragma once
// A marker at the screen's edge pointing at something off screen (the radar's survivors, a
// trap that holds one). It is a copy of the template "Templates/PosHint" (an image with a
// child "Ring") placed under the canvas of the scene object "CanvasUI" (failing that, the
// first canvas of the scene); without a canvas or the template there is no marker and Show
// does nothing.
//
// Rule: a point whose screen position lies outside [iconOffsetX, screenX] x [iconOffsetY,
// screenY] gets the marker, clamped into [iconOffsetX, screenX - iconOffsetX] x
// [iconOffsetY, screenY - iconOffsetY], its "Ring" turned so that its up direction points
// from the marker towards `towards`' screen point; a point on screen hides the marker.
// Screen points have y up; the marker is placed on the interface's y-down layout, so a
// point below the screen puts it at the bottom edge.
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

namespace engine {
class Camera;

class World;
}  // namespace engine

class ScreenEdgeHint {
public:
    static constexpr const char* kTemplate = "Templates/PosHint";
    static constexpr const char* kCanvasObject = "CanvasUI";

    float iconOffsetX = 0, iconOffsetY = 0;  // half the marker's size
    float screenX = 0, screenY = 0;          // the screen's size less those offsets

    // Makes the hidden marker (if the canvas and template exist) from `templatePath`, a
    // template shaped like "Templates/PosHint".
    void Create(engine::World& world, const char* templatePath = kTemplate);
    void Show(engine::World& world, engine::Vector3 target, engine::Vector3 towards);
    void Hide();
    void Destroy(engine::World& world);
    bool shown() const;
    engine::GameObject* marker() const { return marker_.Get(); }

    // The camera the match is seen through.
    static engine::Camera* ViewCamera(engine::World& world);
    // Where the marker goes for a target at screen point (x, y); false when it is on screen.
    bool EdgePoint(float x, float y, float& outX, float& outY) const;

private:
    engine::Handle<engine::GameObject> marker_;
    float canvasScale_ = 1;
};
