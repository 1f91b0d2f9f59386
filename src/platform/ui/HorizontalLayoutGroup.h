#pragma once
// Lays the active children of its object out in a row, in sibling order: inside the padding,
// `spacing` apart, the row and each child placed by childAlignment. It drives the children's
// RectTransforms each layout pass (anchors pinned to the top-left, pivots kept, sizes and
// positions written), so hidden children leave no gap.
//
// Widths: with controlChildWidth, a child gets its preferred width (its graphic's: a
// sprite's pixels, a text's extent), plus an equal share of the spare room when
// childForceExpandWidth; without it a child keeps its width and, when childForceExpandWidth,
// is placed within an equally widened slot. Heights alike with the Height flags.
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/TextLayout.h"

namespace engine::ui {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class HorizontalLayoutGroup final : public UiBehaviour {
public:
    HorizontalLayoutGroup() : UiBehaviour(UiKind::Layout) {}

    Padding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void Awake() override { rectTransform(); }
    // Positions the children inside `rect`, this object's local rectangle.
    void Arrange(const UiRect& rect);
};

}  // namespace engine::ui
