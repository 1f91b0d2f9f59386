#pragma once
// The experiment switches the screens read, with their shipped defaults.
//
// Present, stand-in form: fixed values in the program; the services will set them.
#include "platform/reactive/Observable.h"

namespace Experiments {
// 1: the play tab offers the two side buttons (play as the killer or a survivor) from level 4.
inline engine::ReactiveProperty<float>& Choose_Camp() {
    static engine::ReactiveProperty<float> value{1.0f};
    return value;
}
// 1: the matchmaking screen runs from level 4 (and the play tab hides its level caption).
inline float Match_Feature = 0.0f;
}  // namespace Experiments
