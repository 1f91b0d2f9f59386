/*
 * Turns the "GameOver" broadcast into analytics reports. The handler reads the level and the win
 * flag when the broadcast arrives, so both must still describe the match that just ended.
 */
#include "services/MatchResultReport.h"

#include <cstdio>
#include <string>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "match/controller/GameManager.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "progression/levels/LevelSetting.h"

void MatchResultReport::Start() {
    if (listening_) return;
    listening_ = true;
    EventCenter::AddListener(GameEvents::GameOver, this, &MatchResultReport::GameOver);
}

void MatchResultReport::Stop() {
    // Makes a repeated Stop harmless: the destructor calls it again after an explicit one.
    if (!listening_) return;
    listening_ = false;
    EventCenter::RemoveListener(GameEvents::GameOver, this, &MatchResultReport::GameOver);
}

void MatchResultReport::GameOver() {
    const int level = LevelSetting::Value();
    const std::string decimal = std::to_string(level);
    if (GameManager::isWin) {
        engine::Analytics().Level(engine::LevelReport::Finished, decimal);
        engine::log::Writef("analytics: level %d finished", level);
        return;
    }
    char threeDigits[16];
    // The width pads but never cuts: 7 becomes "007" and 1234 stays "1234". The longest int, sign
    // included, fits the buffer.
    std::snprintf(threeDigits, sizeof threeDigits, "%03d", level);
    engine::Analytics().Event("Level_Defeat", threeDigits);
    engine::Analytics().Level(engine::LevelReport::Failed, decimal);
    engine::log::Writef("analytics: level %d failed", level);
}
