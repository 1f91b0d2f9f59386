#pragma once
// The rectangle of an interface object, beside its Transform.
//
// Units are canvas units (screen pixels unless a CanvasScaler scales the canvas); x right,
// y down, origin at the top-left. Anchors are fractions of the parent's rectangle: (0, 0) its
// top-left corner, (1, 1) its bottom-right. Equal anchors pin the object to a point of the
// parent; different anchors stretch it with the parent, sizeDelta being what it adds to the
// anchored span. The pivot is a fraction of the object's own rectangle; anchoredPosition is
// the pivot's offset from the anchor point (the anchors' span at the pivot fraction).
//
// The object's Transform contributes its localScale (x, y) and its rotation about z (degrees,
// counter-clockwise on screen) around the pivot; its localPosition is not used, so tweens
// move interface objects through anchoredPosition (UiTweens.h). Results of the last layout
// pass (UiSystem) are read through rect(), ScreenCorners() and ScreenToLocal().
#include "platform/math/Vector3.h"
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiGeometry.h"

namespace engine::ui {

class RectTransform final : public UiBehaviour {
public:
    RectTransform() : UiBehaviour(UiKind::Rect) {}

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition{0, 0};

    // Pins both anchors to one point of the parent, keeping the current size (as of the
    // last layout pass).
    void SetAnchorPoint(Vector2 anchor);
    // Stretches over the whole parent rectangle, inset by nothing.
    void StretchToParent();

    // ---- results of the last layout pass ----
    // The rectangle relative to the pivot, in canvas units.
    UiRect rect() const { return rect_; }
    Vector2 size() const { return rect_.size(); }
    // Corners on screen in pixels: top-left, top-right, bottom-right, bottom-left.
    const Vector2* ScreenCorners() const { return screenCorners_; }
    // A screen point in this rectangle's local coordinates (origin at the pivot). False when
    // the object has not been laid out, is squashed to nothing or is on a world-space canvas.
    bool ScreenToLocal(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // ---- used by the UiSystem ----
    // Places this rectangle inside `parentRect` (the parent's local rectangle) with the
    // parent's local-to-canvas map.
    void Place(const UiRect& parentRect, const Affine2& parentToCanvas);
    // The root of a canvas: a rectangle of `size` whose pivot sits where `toCanvas` puts 0.
    void PlaceAsRoot(Vector2 size, const Affine2& toCanvas);
    const Affine2& toCanvas() const { return toCanvas_; }
    void SetScreenCorners(const Vector2 corners[4], bool screenMapIsAffine);

private:
    UiRect rect_;
    Affine2 toCanvas_;  // local (pivot origin) to canvas space
    Vector2 screenCorners_[4];
    bool laidOut_ = false;
    bool screenMapIsAffine_ = false;  // canvas space is the screen (overlay canvases)
};

// The object's RectTransform, added when missing.
RectTransform& EnsureRect(GameObject& object);

}  // namespace engine::ui
