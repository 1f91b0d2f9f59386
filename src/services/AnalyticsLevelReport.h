#pragma once
// Where a started level reaches the analytics service: the level counter reports through the
// small hook it declares, and SDKInit installs this one for as long as it lives.
#include <string_view>

#include "progression/levels/LevelSetting.h"

class AnalyticsLevelReport final : public ILevelReport {
public:
    // Sends "Level_Archive" with the level text and the level-start report.
    void LogAchievedLevelEvent(std::string_view levelText) override;
};
