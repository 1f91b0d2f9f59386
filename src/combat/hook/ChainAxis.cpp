#include "combat/hook/ChainAxis.h"

namespace ChainAxis {

engine::Quaternion XAlong(engine::Vector3 direction) {
    // LookRotation lays z on the direction; a quarter turn about y first brings x where z was.
    return engine::Quaternion::LookRotation(direction) * engine::Quaternion::Euler(0, -90, 0);
}

}  // namespace ChainAxis
