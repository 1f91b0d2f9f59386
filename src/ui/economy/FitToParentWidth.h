#pragma once
// Shrinks a fixed-width layout (a shop's rows of tiles) to its parent's width when the window
// is narrower than the layout was drawn for; never grows it. Checked once a frame, after the
// layout pass has sized the parent.
#include "platform/core/Component.h"

class FitToParentWidth : public engine::Component {
public:
    void LateUpdate() override;

private:
    float applied_ = 1.0f;
};
