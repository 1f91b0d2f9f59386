/*
 * Gathers drag and wheel movement into one pending distance in canvas units, which LateUpdate
 * applies once a frame to the content's anchoredPosition.y. Row positions come from the screen
 * corners of the last layout pass, so LateUpdate first corrects them by how far the content has
 * moved since, then clamps the scroll to the rows' span. Clip gets the same correction and hides
 * the active rows that will not fit in the view.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

namespace {
constexpr float kEdge = 1;  // pixels a row may stick out of the view and still count as inside

float Top(const RectTransform& r) { return r.ScreenCorners()[0].y; }
float Bottom(const RectTransform& r) { return r.ScreenCorners()[2].y; }
}  // namespace

void ScrollRect::OnDrag(const PointerEvent& e) {
    Span view;
    if (View(view)) ScrollBy((e.position.y - lastDrag_.y) / view.pixelsPerUnit);
    lastDrag_ = e.position;
}

// False unless the rectangle is taller than its insets and has a positive height on screen, so
// callers may divide by pixelsPerUnit. A 400-unit rectangle drawn 800 pixels tall gives 2, and an
// insetTop of 10 then puts the view's top 20 pixels lower.
bool ScrollRect::View(Span& view) const {
    const RectTransform& own = rectTransform();
    const float height = own.size().y;
    if (height <= insetTop + insetBottom) return false;
    view.pixelsPerUnit = (Bottom(own) - Top(own)) / height;
    if (view.pixelsPerUnit <= 0) return false;
    view.top = Top(own) + insetTop * view.pixelsPerUnit;
    view.bottom = Bottom(own) - insetBottom * view.pixelsPerUnit;
    return true;
}

void ScrollRect::LateUpdate() {
    RectTransform* list = content.Get();
    Span view;
    if (!list || !View(view)) return;
    if (!seen_) laidOutY_ = list->anchoredPosition.y, seen_ = true;
    // The wheel, over the view.
    const float notches = Input::scrollDelta();
    if (notches != 0) {
        const Vector2 pointer = ScreenInfo::FlipY(Input::pointerPosition());
        if (rectTransform().ContainsScreenPoint(pointer)) ScrollBy(notches * wheelStep);
    }
    // The rows as they will stand: the last layout, moved by what changed the content since
    // (the screen's own placing) and by the pending scroll, kept within the rows' span.
    float first = std::numeric_limits<float>::max(), last = std::numeric_limits<float>::lowest();
    for (Transform* row : list->transform().children()) {
        if (!row->gameObject().activeSelf()) continue;
        const auto* r = row->gameObject().GetComponent<RectTransform>();
        if (!r) continue;
        first = std::min(first, Top(*r));
        last = std::max(last, Bottom(*r));
    }
    if (first > last) return;
    const float movedPixels = (list->anchoredPosition.y - laidOutY_) * view.pixelsPerUnit;
    first += movedPixels;
    last += movedPixels;
    const float towardsStart = (view.top - first) / view.pixelsPerUnit;  // brings the first row to the top
    // The min keeps the clamp's bounds in order when the list is shorter than the view. At one
    // pixel per unit, a view from 100 to 500 with rows from 100 to 300 gives 200 here, cut to
    // towardsStart's 0, so the list cannot leave the top.
    const float towardsEnd = std::min((view.bottom - last) / view.pixelsPerUnit, towardsStart);
    const float shift = std::clamp(pending_, towardsEnd, towardsStart);
    pending_ = 0;
    list->anchoredPosition.y += shift;
    Clip(view, movedPixels + shift * view.pixelsPerUnit);
    laidOutY_ = list->anchoredPosition.y;
}

void ScrollRect::Clip(const Span& view, float shiftPixels) {
    for (Transform* row : content->transform().children()) {
        GameObject& object = row->gameObject();
        const auto* r = object.GetComponent<RectTransform>();
        if (!r || !object.activeSelf()) continue;
        const bool inside = Top(*r) + shiftPixels >= view.top - kEdge && Bottom(*r) + shiftPixels <= view.bottom + kEdge;
        auto* group = object.GetComponent<CanvasGroup>();
        // A row without a group gets one only when it first falls outside; an existing group is
        // also switched back on here when its row returns.
        if (!group) {
            if (inside) continue;
            group = object.AddComponent<CanvasGroup>();
        }
        group->alpha = inside ? 1.0f : 0.0f;
        group->blocksRaycasts = inside;
        group->interactable = inside;
    }
}

}  // namespace engine::ui
