#pragma once
// Ease curves: map linear progress 0..1 to eased progress (which may overshoot 0..1).
namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    InOutElastic,
    OutBounce,
};

float Evaluate(Ease ease, float t);

}  // namespace engine
