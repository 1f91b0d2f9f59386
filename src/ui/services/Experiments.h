#pragma once
// The experiment switches the screens read; the services set them from their settings file.
#include "foundation/settings/ExperimentSwitches.h"

namespace Experiments {
// 1: the play tab offers the two side buttons (play as the killer or a survivor) from level 4.
inline engine::ReactiveProperty<float>& Choose_Camp() { return ExperimentSwitches::Choose_Camp(); }
// 1: the matchmaking screen runs from level 4 (and the play tab hides its level caption).
inline engine::ReactiveProperty<float>& Match_Feature() { return ExperimentSwitches::Match_Feature(); }
}  // namespace Experiments
