#include "progression/levels/LevelSetting.h"

#include <cstdio>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/KeyCatalogue.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/SceneBuilder.h"

IntProperty& LevelSetting::Level() {
    if (!level_) level_ = std::make_unique<IntProperty>(std::string(PrefKeys::Level.name), PrefKeys::Level.defaultValue);
    return *level_;
}

int LevelSetting::SceneIndexFor(int level, int sceneCount) {
    const int n = level < 1 ? 1 : level;
    const int c = sceneCount;
    if (n < c) return n;
    if (c < kMinSceneCount) return c > 1 ? c - 1 : 0;
    return (n - c) % (c - kFirstCycledScene) + kFirstCycledScene;
}

int LevelSetting::GetLevelIndex() {
    // A world reads its scene list on its first load; until then the list on disk is the one
    // it will read.
    int sceneCount = engine::World::HasCurrent() ? engine::World::Current().sceneCount() : 0;
    if (sceneCount == 0) sceneCount = static_cast<int>(engine::data::ReadSceneList().size());
    return SceneIndexFor(Value(), sceneCount);
}

std::string LevelSetting::LevelText(int level) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", level);
    return text;
}

void LevelSetting::LoadNowLevel() {
    const std::string levelText = LevelText(Value());
    if (report_)
        report_->LogAchievedLevelEvent(levelText);
    else
        engine::log::Write("关卡开始 " + levelText);
    const int scene = GetLevelIndex();
    if (engine::World::HasCurrent()) engine::World::Current().LoadScene(scene);
    // Memory is owned and freed by its owners here; there is no collector to ask.
    EventCenter::Broadcast(GameEvents::Searching);
}
