/*
 * Hands a level's own tuning to the shared SceneLevelSetting and readies the level for play.
 * Waking stores the header's values there as one record, but only if they differ from a fresh one.
 * Starting sets the level's colours and then builds the walkable surface from the scene, and
 * destruction clears the stored record.
 */
#include "progression/levels/LevelMapSettings.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/ComponentTypes.h"
#include "platform/navigation/NavSceneInput.h"
#include "platform/navigation/NavigationSystem.h"
#include "progression/levels/LevelSetting.h"
#include "progression/levels/ScensGroundColorManager.h"

// Copies the ten tuning values; levelName is no part of the record. A value missed here would stay
// at its default, so Awake could neither notice it nor pass it on.
LevelSaveSetting LevelMapSettings::Record() const {
    LevelSaveSetting record;
    record.palyerIsZombie = palyerIsZombie;
    record.palyerIsNotZombie = palyerIsNotZombie;
    record.aI_Datas = aI_Datas;
    record.ZombieIndex = ZombieIndex;
    record.BaseAttackDistance = BaseAttackDistance;
    record.BaseAttackDeltaTime = BaseAttackDeltaTime;
    record.BaseAttackAngle = BaseAttackAngle;
    record.BaseViewAngle = BaseViewAngle;
    record.BaseViewLength = BaseViewLength;
    record.BaseMinViewLength = BaseMinViewLength;
    return record;
}

void LevelMapSettings::Awake() {
    // A header that leaves every value as a fresh record has it carries no tuning of its own:
    // the level's record then comes from the tuning file.
    const LevelSaveSetting record = Record();
    // Cleared first, so that a level without tuning of its own does not inherit an earlier record.
    // One differing value, such as a BaseViewLength of 6 instead of 5, stores the whole record.
    SceneLevelSetting::Instance()->sceneSetting.reset();
    if (record != LevelSaveSetting{}) SceneLevelSetting::Instance()->sceneSetting = record;
}

void LevelMapSettings::OnDestroy() {
    // The first Instance() call builds the tuning component, so it is not made when no world is
    // current.
    if (engine::World::HasCurrent()) SceneLevelSetting::Instance()->sceneSetting.reset();
}

void LevelMapSettings::Start() {
    // Takes the level number, not the scene index: with 10 scenes, level 10 plays scene 4 again
    // but is passed as 10.
    ScensGroundColorManager::Instance()->ApplyForLevel(LevelSetting::Value());
    BuildWalkableSurface();
}

bool LevelMapSettings::BuildWalkableSurface() {
    engine::NavigationSystem* navigation = engine::NavigationSystem::Of(world());
    if (!navigation) return false;
    engine::NavBuildInput input;
    input.settings.agentRadius = kSurfaceAgentRadius;
    if (engine::GatherNavBuildInput(world(), input) == 0) {
        surfaceError_ = "no floor on the \"Ground\" layer";
        engine::log::Writef("%s: %s; no walkable surface", levelName.c_str(), surfaceError_.c_str());
        return false;
    }
    // The level's scene names its bake: the surface the build made from the same walls.
    surfaceBuilt_ = navigation->BuildSurface(input, &surfaceError_, world().scenePath(world().activeSceneIndex()));
    if (!surfaceBuilt_) engine::log::Writef("%s: walkable surface: %s", levelName.c_str(), surfaceError_.c_str());
    return surfaceBuilt_;
}

void RegisterLevelComponents() {
    engine::ComponentTypes::Get()
        .Register<LevelMapSettings>("LevelMapSettings")
        .Field("levelName", &LevelMapSettings::levelName)
        .Field("palyerIsZombie", &LevelMapSettings::palyerIsZombie)
        .Field("palyerIsNotZombie", &LevelMapSettings::palyerIsNotZombie)
        .Field("aI_Datas", &LevelMapSettings::aI_Datas)
        .Field("ZombieIndex", &LevelMapSettings::ZombieIndex)
        .Field("BaseAttackDistance", &LevelMapSettings::BaseAttackDistance)
        .Field("BaseAttackDeltaTime", &LevelMapSettings::BaseAttackDeltaTime)
        .Field("BaseAttackAngle", &LevelMapSettings::BaseAttackAngle)
        .Field("BaseViewAngle", &LevelMapSettings::BaseViewAngle)
        .Field("BaseViewLength", &LevelMapSettings::BaseViewLength)
        .Field("BaseMinViewLength", &LevelMapSettings::BaseMinViewLength);
    // overriveSetting and sceneSetting stay unregistered: the first is rebuilt from the two lists,
    // the second is set while a level runs.
    engine::ComponentTypes::Get()
        .Register<SceneLevelSetting>("SceneLevelSetting")
        .Field("defaultSetting", &SceneLevelSetting::defaultSetting)
        .Field("keyData", &SceneLevelSetting::keyData)
        .Field("valueData", &SceneLevelSetting::valueData);
    engine::ComponentTypes::Get()
        .Register<ScensGroundColorManager>("ScensGroundColorManager")
        .Field("matProperty", &ScensGroundColorManager::matProperty);
}
