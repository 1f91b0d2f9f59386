#pragma once
// A height over normalised time, given as keys (time, value) joined by straight lines; the
// window jump lifts the character by it. Outside the keys the end values hold. Evaluating
// allocates nothing.
#include <vector>

#include "platform/math/Vector3.h"

struct HeightCurve {
    // Sorted by time. The default is a low hop: 0 at both ends, 0.5 units at the middle.
    std::vector<engine::Vector2> keys{{0, 0}, {0.5f, 0.5f}, {1, 0}};

    float Evaluate(float t) const;
};

namespace engine {
class DataValue;
class LoadContext;
}  // namespace engine

// Data-file reader: an array of [time, value] keys.
bool ReadField(const engine::DataValue& v, HeightCurve& out, engine::LoadContext& ctx);
