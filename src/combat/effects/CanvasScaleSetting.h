#pragma once
// CanvasScaleSetting: fits the interface to the screen's shape. A screen less than twice as
// tall as it is wide scales the canvas by its height; a taller one by its width, so nothing
// is cut off at the sides. Set when created and again whenever the window changes shape.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Canvas.h"

class CanvasScaleSetting : public engine::Component {
public:
    engine::Handle<engine::ui::CanvasScaler> canvasScaler;

    void Awake() override;
    void Update() override;

    // 1 (match the height) or 0 (match the width) for a screen of that size.
    static float MatchFor(int width, int height);

private:
    void Apply();
    int width_ = -1, height_ = -1;
};
