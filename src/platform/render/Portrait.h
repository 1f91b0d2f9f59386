#pragma once
// A still picture of a built object, painted on the CPU: every enabled mesh under the root
// (the root itself may be switched off: a display model is painted while off stage),
// seen along one direction (orthographic), fitted to the picture with a margin, lit by one
// soft light, on a transparent background. For icons made once at start-up (the skin shop's
// tiles), in the window and headless alike; never per frame.
// Cost: about 1 ms for a 96 x 96 picture of a few hundred triangles (2 x 2 samples a pixel).
#include "platform/math/Vector3.h"
#include "platform/render/Image.h"

namespace engine {

class GameObject;

struct PortraitView {
    Vector3 towardsViewer{0.55f, 0.35f, 1.0f};  // from the object to the eye, in world axes
    Vector3 towardsLight{0.4f, 0.9f, 0.6f};
    float margin = 0.08f;     // share of the picture left free on each side
    int samplesPerSide = 2;   // supersampling: smooth edges
};

// A size x size picture; fully transparent when nothing under `root` has a mesh.
Image PaintPortrait(const GameObject& root, int size, const PortraitView& view = {});

}  // namespace engine
