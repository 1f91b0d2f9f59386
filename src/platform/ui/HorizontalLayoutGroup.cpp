#include "platform/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {
namespace {

constexpr int kMaxChildren = 64;  // a row of more is cut: rows here hold a handful of icons

struct Cell {
    RectTransform* rect = nullptr;
    float width = 0, height = 0;
};

Vector2 PreferredOf(GameObject& g) {
    Graphic* graphic = g.GetComponent<Graphic>();
    return graphic && graphic->isActiveAndEnabled() ? graphic->PreferredSize() : Vector2{0, 0};
}

}  // namespace

void HorizontalLayoutGroup::Arrange(const UiRect& rect) {
    Cell cells[kMaxChildren];
    int n = 0;
    for (Transform* child : transform().children()) {
        GameObject& g = child->gameObject();
        if (!g.activeInHierarchy() || n == kMaxChildren) continue;
        RectTransform* r = g.GetComponent<RectTransform>();
        if (!r) continue;
        cells[n].rect = r;
        const Vector2 preferred = (controlChildWidth || controlChildHeight) ? PreferredOf(g) : Vector2{0, 0};
        // A child not driven in an axis keeps the size its anchors and sizeDelta give it here.
        cells[n].width = controlChildWidth ? preferred.x : rect.width * (r->anchorMax.x - r->anchorMin.x) + r->sizeDelta.x;
        cells[n].height = controlChildHeight ? preferred.y : rect.height * (r->anchorMax.y - r->anchorMin.y) + r->sizeDelta.y;
        ++n;
    }
    if (n == 0) return;

    const float innerW = rect.width - padding.left - padding.right;
    const float innerH = rect.height - padding.top - padding.bottom;
    float used = spacing * static_cast<float>(n - 1);
    for (int i = 0; i < n; ++i) used += cells[i].width;
    const float spare = std::max(0.0f, innerW - used);
    const float share = childForceExpandWidth ? spare / static_cast<float>(n) : 0;
    const float alignX = static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f;
    const float alignY = static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f;

    // The row starts where the alignment puts it when nothing expands into the spare room.
    float x = rect.x + padding.left + (childForceExpandWidth ? 0 : (innerW - used) * alignX);
    for (int i = 0; i < n; ++i) {
        Cell& c = cells[i];
        float slot = c.width + share;
        if (controlChildWidth) c.width = slot;
        if (controlChildHeight && childForceExpandHeight) c.height = innerH;
        const float left = x + (slot - c.width) * alignX;
        const float top = rect.y + padding.top + (innerH - c.height) * alignY;
        // Anchored at the parent's top-left: the pivot's place follows from the cell.
        RectTransform& r = *c.rect;
        r.anchorMin = r.anchorMax = {0, 0};
        r.sizeDelta = {c.width, c.height};
        r.anchoredPosition = {left - rect.x + c.width * r.pivot.x, top - rect.y + c.height * r.pivot.y};
        x += slot + spacing;
    }
}

}  // namespace engine::ui
