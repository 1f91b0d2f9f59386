/*
 * Keeps the list of enabled canvases and computes how many pixels a canvas unit takes on a given
 * screen. A canvas joins at the end of the list in OnEnable and leaves in OnDisable or its
 * destructor; erasing one that has already left does nothing.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {
namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases = [] {
        std::vector<Canvas*> v;
        v.reserve(64);
        return v;
    }();
    return canvases;
}
std::uint64_t nextSerial = 1;

}  // namespace

Canvas::~Canvas() { std::erase(Registry(), this); }

void Canvas::Awake() { rectTransform(); }

void Canvas::OnEnable() {
    enableSerial_ = nextSerial++;
    Registry().push_back(this);
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

const std::vector<Canvas*>& Canvas::Enabled() { return Registry(); }

// Looks at every ancestor, not just the parent; a disabled or inactive canvas above does not
// count.
bool Canvas::IsNested() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return true;
    return false;
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
    float s = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 &&
        referenceResolution.y > 0 && screen.x > 0 && screen.y > 0) {
        // With a 1280x720 reference and a 2560x720 screen, logW is 1 and logH is 0: a match of 0.5
        // gives 2^0.5, about 1.41, and Expand gives 1.
        float logW = std::log2(screen.x / referenceResolution.x);
        float logH = std::log2(screen.y / referenceResolution.y);
        if (screenMatchMode == ScreenMatchMode::Expand) {
            s = std::exp2(std::min(logW, logH));
        } else {
            float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            s = std::exp2(logW + (logH - logW) * m);
        }
    }
    // The comparison is also false for NaN, so that ends up at the floor too.
    return s > 1e-4f ? s : 1e-4f;
}

}  // namespace engine::ui
