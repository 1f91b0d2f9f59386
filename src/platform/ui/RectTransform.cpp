/*
 * Works out where an interface object sits from its anchors, pivot and size, and keeps a rectangle
 * relative to the pivot plus a map to canvas space. A parent has to be placed before its children,
 * because Place builds on the parent's rectangle and map. The screen corners are handed in
 * separately; hit tests read those, while ScreenToLocal inverts the map.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace engine::ui {
namespace {

// The z rotation of a transform, in degrees counter-clockwise as seen on screen: where its
// local x axis points in the parent's plane.
float ScreenAngleOf(const Transform& t) {
    Vector3 xAxis = t.localRotation() * Vector3::Right();
    // An x axis pointing straight along z has no direction in the plane, so it counts as
    // unrotated.
    if (std::fabs(xAxis.x) < 1e-7f && std::fabs(xAxis.y) < 1e-7f) return 0;
    return std::atan2(xAxis.y, xAxis.x) * 57.29577951f;
}

}  // namespace

RectTransform& UiBehaviour::rectTransform() const { return EnsureRect(gameObject()); }

RectTransform& EnsureRect(GameObject& object) {
    if (auto* r = object.GetComponent<RectTransform>()) return *r;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::SetAnchorPoint(Vector2 anchor) {
    // Once the anchors meet, sizeDelta is the whole size, so it takes over the laid-out size: a
    // stretched object 300 wide stays 300 wide.
    sizeDelta = rect_.size();
    anchorMin = anchorMax = anchor;
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void RectTransform::Place(const UiRect& parentRect, const Affine2& parentToCanvas) {
    const Vector2 parentSize = parentRect.size();
    const Vector2 anchorLo{parentRect.x + parentSize.x * anchorMin.x, parentRect.y + parentSize.y * anchorMin.y};
    const Vector2 anchorHi{parentRect.x + parentSize.x * anchorMax.x, parentRect.y + parentSize.y * anchorMax.y};
    // In a parent 400 wide, anchors 0.25 and 0.75 span 200, and a sizeDelta of 20 makes the width
    // 220. A pivot of 0.5 then sits 200 from the parent's left edge, before anchoredPosition.
    const Vector2 size{anchorHi.x - anchorLo.x + sizeDelta.x, anchorHi.y - anchorLo.y + sizeDelta.y};
    const Vector2 pivotAt{anchorLo.x + (anchorHi.x - anchorLo.x) * pivot.x + anchoredPosition.x,
                          anchorLo.y + (anchorHi.y - anchorLo.y) * pivot.y + anchoredPosition.y};
    rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    const Vector3 scale = transform().localScale();
    // Read from right to left: scale and rotate about the pivot, move to the pivot's place, then
    // apply the parent's map. Another order would swing the object around the parent's origin.
    toCanvas_ = parentToCanvas * Affine2::Translate(pivotAt) *
                Affine2::RotateScale(ScreenAngleOf(transform()), scale.x, scale.y);
    laidOut_ = true;
}

void RectTransform::PlaceAsRoot(Vector2 size, const Affine2& toCanvas) {
    rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    toCanvas_ = toCanvas;
    laidOut_ = true;
}

void RectTransform::SetScreenCorners(const Vector2 corners[4], bool screenMapIsAffine) {
    for (int i = 0; i < 4; ++i) screenCorners_[i] = corners[i];
    screenMapIsAffine_ = screenMapIsAffine;
}

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) const {
    Affine2 inverse;
    if (!laidOut_ || !screenMapIsAffine_ || !toCanvas_.Inverse(inverse)) return false;
    local = inverse.Apply(screen);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    return laidOut_ && QuadContains(screenCorners_, screen);
}

}  // namespace engine::ui
