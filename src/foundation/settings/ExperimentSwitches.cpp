/*
 * Creates each switch with its default on first access and hands out the same object from then on,
 * so observers and readers share it.
 */
#include "foundation/settings/ExperimentSwitches.h"

#include <deque>

namespace {
engine::ReactiveProperty<float>& MakeSwitch(float initial) {
    static std::deque<engine::ReactiveProperty<float>> switches;  // stable addresses
    // Growing a deque at the end leaves references to its elements valid; a vector could move the
    // switches handed out earlier.
    switches.emplace_back();
    switches.back().SetValue(initial);
    return switches.back();
}
}  // namespace

engine::ReactiveProperty<float>& ExperimentSwitches::Choose_Camp() {
    static engine::ReactiveProperty<float>& s = MakeSwitch(1.0f);
    return s;
}

engine::ReactiveProperty<float>& ExperimentSwitches::Match_Feature() {
    static engine::ReactiveProperty<float>& s = MakeSwitch(0.0f);
    return s;
}

void ExperimentSwitches::Reset() {
    // Sets values on the existing objects, so subscriptions survive.
    Choose_Camp().SetValue(1.0f);
    Match_Feature().SetValue(0.0f);
    KillerEffectAB = 0.0f;
    GroupStr = "not init";
}
