/*
 * Forwards the level text unchanged to SDKInit and keeps no state.
 */
#include "services/AnalyticsLevelReport.h"

#include "services/SDKInit.h"

void AnalyticsLevelReport::LogAchievedLevelEvent(std::string_view levelText) {
    SDKInit::LogAchievedLevelEvent(levelText);
}
