#pragma once
// The stick of a step's input and the ground direction it walks: the camera looks along world
// -x, so up the screen walks towards -x and right towards +z, as a drag does. The host, the
// client's prediction and the bot all read the stick this one way.
#include <cmath>
#include <cstdint>

#include "app/online/Protocol.h"
#include "platform/math/Vector3.h"

namespace online {

inline engine::Vector3 WalkOf(const StepInput& in) { return {-in.y / 127.0f, 0, in.x / 127.0f}; }

// The stick that walks along the ground direction (dx, dz); the middle for none.
inline StepInput StickTowards(float dx, float dz) {
    const float len = std::hypot(dx, dz);
    if (len < 1e-4f) return {};
    StepInput in;
    in.x = static_cast<std::int8_t>(std::lround(dz / len * 127));
    in.y = static_cast<std::int8_t>(std::lround(-dx / len * 127));
    return in;
}

}  // namespace online
