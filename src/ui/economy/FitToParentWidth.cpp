/*
 * Compares the layout's width with its parent's each frame and scales it down to fit.
 */
#include "ui/economy/FitToParentWidth.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

void FitToParentWidth::LateUpdate() {
    engine::Transform* parent = transform().parent();
    auto* parentRect = parent ? parent->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    auto* own = gameObject().GetComponent<engine::ui::RectTransform>();
    if (!parentRect || !own || own->sizeDelta.x <= 0) return;
    const float available = parentRect->size().x;
    if (available <= 0) return;
    // A layout 1200 wide in a parent of 900 gets 0.75; in a parent of 1500 the ratio 1.25 is
    // capped at 1.
    const float scale = std::min(1.0f, available / own->sizeDelta.x);
    if (scale == applied_) return;
    applied_ = scale;
    transform().SetLocalScale({scale, scale, 1});
}
