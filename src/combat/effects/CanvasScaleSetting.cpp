/*
 * Recomputes the canvas scaler's match value whenever the screen size differs from the one last
 * applied.
 */
#include "combat/effects/CanvasScaleSetting.h"

#include "platform/core/GameObject.h"
#include "platform/render/ScreenInfo.h"

// At 1080 x 1920, 1920 is below 2160, giving 1; at 1080 x 2400 it gives 0, as does exactly twice
// the width.
float CanvasScaleSetting::MatchFor(int width, int height) { return height < 2 * width ? 1.0f : 0.0f; }

void CanvasScaleSetting::Awake() {
    canvasScaler = gameObject().GetComponent<engine::ui::CanvasScaler>();
    Apply();
}

void CanvasScaleSetting::Update() {
    if (engine::ScreenInfo::width() != width_ || engine::ScreenInfo::height() != height_) Apply();
}

void CanvasScaleSetting::Apply() {
    width_ = engine::ScreenInfo::width();
    height_ = engine::ScreenInfo::height();
    if (engine::ui::CanvasScaler* scaler = canvasScaler.Get()) scaler->matchWidthOrHeight = MatchFor(width_, height_);
}
