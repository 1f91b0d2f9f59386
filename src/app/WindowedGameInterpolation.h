#pragma once
// Smooth motion between fixed steps: the window draws each object that far between its
// place before the last step and its place after it as the real time of the displayed frame
// lies past that step (FixedSteps::Alpha). The game's own values are put back, bit for bit,
// before the next step, so drawing never changes the match.
//
// Local positions and rotations are blended, so a child that keeps its place on a moving
// parent moves with the parent. A jump of more than kSnapDistance in one step (a respawn, a
// teleport) is drawn where it ends. The buffers are sized once; objects beyond their
// capacity are drawn where the step left them.
#include <cstddef>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {
class World;
}

class StepInterpolation {
public:
    static constexpr std::size_t kCapacity = 8192;
    static constexpr float kSnapDistance = 2.0f;

    StepInterpolation();

    // Before a step: where everything is now.
    void CaptureBeforeStep(const engine::World& world);
    // Before drawing: every object that moved in the last step goes `alpha` [0, 1] of the way
    // from its captured place to its place now.
    void Blend(float alpha);
    // After drawing: the places the last step left.
    void Restore();

private:
    struct Sample {
        engine::HandleId id;
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    std::vector<Sample> before_;
    std::vector<Sample> stepped_;  // what Blend changed, as the step left it
};
