#pragma once
// A vertical list that scrolls inside its own rectangle (inset by insetTop and insetBottom):
// drag it, from anywhere on it, its buttons included (a press that moves more than kDragSlop
// pixels becomes a scroll and clicks nothing), or turn the mouse wheel over it. `content` is a
// child rectangle whose active children are the rows; the scroll moves its anchoredPosition.y
// and keeps the rows' span inside the view (a list shorter than the view stays at its top).
// Only rows wholly inside the view are drawn and take the pointer (a CanvasGroup on each row
// does it), so no half-hidden control can be pressed and nothing spills over the screens
// around the list. Costs one pass over the rows per frame; allocates only the first time a
// row is seen (its CanvasGroup).
#include "platform/core/Handle.h"
#include "platform/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

class ScrollRect final : public PointerHandler {
public:
    static constexpr float kDragSlop = 8;  // screen pixels

    // ---- editor values ----
    Handle<RectTransform> content;  // "content"
    float insetTop = 0;             // "insetTop": canvas units of the rectangle above the view
    float insetBottom = 0;          // "insetBottom"
    float wheelStep = 72;           // "wheelStep": canvas units per wheel notch

    // Moves the list by `canvasUnits` (positive: towards its first rows), within its span.
    void ScrollBy(float canvasUnits) { pending_ += canvasUnits; }
    // The press of a control on the list became a drag at `position` (screen pixels).
    void TakeDrag(Vector2 position) { lastDrag_ = position; }

    void OnPointerDown(const PointerEvent& e) override { lastDrag_ = e.position; }
    void OnDrag(const PointerEvent& e) override;
    void LateUpdate() override;

private:
    struct Span {
        float top = 0, bottom = 0;  // screen pixels of the view
        float pixelsPerUnit = 0;
    };
    bool View(Span& view) const;
    void Clip(const Span& view, float shiftPixels);

    Vector2 lastDrag_;
    float pending_ = 0;
    float laidOutY_ = 0;  // content's y when its rows were last laid out
    bool seen_ = false;
};

}  // namespace engine::ui
