#pragma once
// A camera: it looks along its object's forward (+z) from the object's position. A base camera
// clears the whole picture to its background colour, so the one of highest depth is the one
// that shows, followed by its overlay stack (cameras that clear depth only and draw on top, in
// stack order); the renderer does not draw the base cameras under it.
//   { "type": "Camera", "fieldOfView": 45, "backgroundColor": [0.1, 0.1, 0.2],
//     "depth": 0, "overlay": false, "cullingLayers": ["Default", "Wall", "Ground"] }
// Screen points are pixels from the bottom-left corner, y up, for the current ScreenInfo size.
#include <span>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Layers.h"
#include "platform/math/Color.h"
#include "platform/render/Matrix4.h"

namespace engine {

class World;

class Camera final : public Component {
public:
    // ---- editor values ----
    float fieldOfView = 60;  // "fieldOfView": vertical, degrees
    float nearClipPlane = 0.3f;  // "near"
    float farClipPlane = 1000;   // "far"
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};  // "backgroundColor"
    float depth = 0;       // "depth": lower draws first
    bool overlay = false;  // "overlay": clears depth only and draws over a base camera
    std::vector<std::string> cullingLayers;  // "cullingLayers": names; empty keeps cullingMask
    LayerMask cullingMask = kAllLayers;      // the layers this camera draws

    ~Camera() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // ---- the overlay stack of a base camera ----
    const std::vector<Handle<Camera>>& overlayStack() const { return overlayStack_; }
    // Inserts `camera` at `index` (0 is the front, drawn first; -1 or past the end appends)
    // unless it is already in the stack. Returns whether it was added.
    bool AddOverlay(Camera& camera, int index = -1);
    // Returns whether it was there.
    bool RemoveOverlay(const Camera& camera);
    bool HasOverlay(const Camera& camera) const;

    // ---- projection ----
    Matrix4 viewMatrix() const;
    Matrix4 projectionMatrix() const;  // for the current ScreenInfo aspect
    // x, y: pixels from the bottom-left; z: distance in front of the camera along its forward
    // (negative behind it, where x and y mean nothing).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The same in 0..1 of the screen.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // The world point at screen (x, y) and z units in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    // The first active camera tagged "MainCamera" in `world`; failing that the active base
    // camera of lowest depth; nullptr when there is none.
    static Camera* main(World& world);
    // The base camera whose picture shows, the one the renderer draws with its overlay stack:
    // the active base camera of highest depth (of equal depths, the one activated last).
    static Camera* shown(World& world);
    // Every active, enabled camera of every world.
    static std::span<Camera* const> allActive();

private:
    std::vector<Handle<Camera>> overlayStack_;
};

}  // namespace engine
