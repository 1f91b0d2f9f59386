#pragma once
// The experiment switches: values an experiment service could change per player group. The
// services set them at start-up from their settings file (no remote assignment takes place);
// the match and the menus only read them, which is why they live down here.
#include <string>

#include "platform/reactive/Observable.h"

struct ExperimentSwitches {
    // The paid side choice on the play screen (1 = offered).
    static engine::ReactiveProperty<float>& Choose_Camp();
    // The matchmaking screen from level 4 on (1 = on).
    static engine::ReactiveProperty<float>& Match_Feature();
    // The dark reveal of a killer player (1 = on).
    static inline float KillerEffectAB = 0.0f;
    // The experiment group's name, shown by the debug panel.
    static inline std::string GroupStr = "not init";

    // Back to the built-in defaults (tests between runs).
    static void Reset();
};
