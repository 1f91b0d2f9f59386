#pragma once
// Canvases: the roots of interface trees.
//
// A screen-space overlay canvas covers the screen (its root rectangle is the screen size in
// canvas units) and is drawn over the 3D picture; a world-space canvas is a rectangle of its
// RectTransform's sizeDelta lying in the plane of its Transform (one canvas unit is one local
// unit of that transform, x right and y up in the world), projected to the screen through a
// camera. Canvases are drawn by sortingOrder, lowest first, world-space ones before every
// overlay; equal orders keep the order in which they were enabled. A Canvas under another
// canvas is an ordinary part of its parent's tree.
#include <functional>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/ui/UiBehaviour.h"

namespace engine::ui {

// Projects a world point to screen pixels (origin top-left, y down); false when the point
// is behind the camera. The renderer's camera supplies one.
using WorldToScreen = std::function<bool(const Vector3& world, Vector2& screen)>;

enum class RenderMode : std::uint8_t { ScreenSpaceOverlay, WorldSpace };

class Canvas final : public UiBehaviour {
public:
    Canvas() : UiBehaviour(UiKind::Canvas) {}
    ~Canvas() override;  // a world that ends skips OnDisable: leave the registry here too

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // World space only: this canvas's camera. Empty: the UiSystem's default camera.
    WorldToScreen worldToScreen;

    // Canvas units to screen pixels at the last layout pass (overlay canvases).
    float scaleFactor() const { return scaleFactor_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // ---- used by the UiSystem ----
    // Every enabled canvas of every world, in the order they were enabled.
    static const std::vector<Canvas*>& Enabled();
    bool IsNested() const;  // has a Canvas above it
    std::uint64_t enableSerial() const { return enableSerial_; }
    void SetScaleFactor(float s) { scaleFactor_ = s; }

private:
    float scaleFactor_ = 1;
    std::uint64_t enableSerial_ = 0;
};

enum class ScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };
// How the reference resolution meets a screen of another shape: blend the width and height
// scales by matchWidthOrHeight, or Expand: the smaller scale, so the whole reference stays on
// screen (a tall or a wide window gets more room around it, never less).
enum class ScreenMatchMode : std::uint8_t { MatchWidthOrHeight, Expand };

// Scales an overlay canvas on its object: by a constant factor, or so that the reference
// resolution fits the screen (matchWidthOrHeight 0 follows the width, 1 the height, values
// between blend the two on a log scale; Expand keeps all of it visible).
class CanvasScaler final : public UiBehaviour {
public:
    CanvasScaler() : UiBehaviour(UiKind::CanvasScaler) {}

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;

    // Canvas units to pixels for a screen of `screen` pixels (never 0 or less).
    float ScaleFor(Vector2 screen) const;
};

// Alpha and input for a subtree: alpha multiplies every graphic below; interactable false
// makes every button, toggle and field below refuse input (and look disabled);
// blocksRaycasts false lets the pointer pass through the subtree's graphics.
class CanvasGroup final : public UiBehaviour {
public:
    CanvasGroup() : UiBehaviour(UiKind::CanvasGroup) {}

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine::ui
