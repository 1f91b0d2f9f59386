#pragma once
// The rotation that turns an object's local x axis onto a direction (a chain link lies along x).
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace ChainAxis {
engine::Quaternion XAlong(engine::Vector3 direction);
}
