/*
 * Binds component types of the match flow, and the fields that data may set, to text names in one
 * shared registry. The name is the key and the member pointer says where the value goes, so data
 * can fill a component without code that knows its class. Some fields are left out because the
 * component works them out itself, such as Door's count of presses, which its Start takes from the
 * group.
 */
#include "match/controller/RegisterMatchFlowComponents.h"

#include "match/camera/SeeThroughWalls.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchTimeline.h"
#include "match/level_objects/ButtonGroup.h"
#include "match/level_objects/ButtonProp.h"
#include "match/level_objects/CoinProp.h"
#include "match/level_objects/Door.h"
#include "match/level_objects/DynamicPoint.h"
#include "match/level_objects/HelpRebone.h"
#include "match/level_objects/PlayerRandomPos.h"
#include "match/level_objects/StartDeadTest.h"
#include "match/reveal/ZombieShowTimer.h"
#include "match/characters/HumanBase.h"
#include "platform/data/ComponentTypes.h"
#include "platform/render/Light.h"

void RegisterMatchFlowComponents() {
    auto& types = engine::ComponentTypes::Get();
    // The quoted names are what data refers to: a member can be renamed freely, but changing its
    // string breaks the data that uses it.
    types.Register<GameManager>("GameManager")
        .Field("pab", &GameManager::pab)
        .Field("canvasTemplate", &GameManager::canvasTemplate)
        .Field("helpReboneTemplate", &GameManager::helpReboneTemplate)
        .Field("bloodPool", &GameManager::bloodPool)
        .Field("bloodSplatCritical", &GameManager::bloodSplatCritical)
        .Field("moneyCoinTemplate", &GameManager::moneyCoinTemplate)
        .Field("XuanYunTemplate", &GameManager::XuanYunTemplate);
    types.Register<MatchTimeline>("MatchTimeline");
    types.Register<SeeThroughWalls>("SeeThroughWalls")
        .Field("fadedAlpha", &SeeThroughWalls::fadedAlpha)
        .Field("targetHeight", &SeeThroughWalls::targetHeight);
    types.Register<ZombieShowTimer>("ZombieShowTimer")
        .Field("mainLight", &ZombieShowTimer::mainLight)
        .Field("ShowTime", &ZombieShowTimer::ShowTime)
        .Field("ZombieEffects", &ZombieShowTimer::ZombieEffects)
        .Field("SetZombieIsPlayer", &ZombieShowTimer::SetZombieIsPlayer)
        .Field("SetZombieIsNotPlayer", &ZombieShowTimer::SetZombieIsNotPlayer)
        .Field("IsNotZomble", &ZombieShowTimer::IsNotZomble);
    // TgType is inherited through PropBase. targetY is given here as a distance, before the press
    // turns it into a height.
    types.Register<ButtonProp>("ButtonProp")
        .Field("TgType", &ButtonProp::TgType)
        .Field("targetY", &ButtonProp::targetY);
    types.Register<CoinProp>("CoinProp").Field("TgType", &CoinProp::TgType);
    types.Register<ButtonGroup>("ButtonGroup");
    types.Register<Door>("Door").Field("groups", &Door::groups);
    // HelpRebone copies helpTime into its timer in OnEnable, so a new value counts from the next
    // enable.
    types.Register<HelpRebone>("HelpRebone")
        .Field("radio", &HelpRebone::radio)
        .Field("helpTime", &HelpRebone::helpTime);
    types.Register<PlayerRandomPos>("PlayerRandomPos").Field("ais", &PlayerRandomPos::ais);
    types.Register<StartDeadTest>("StartDeadTest")
        .Field("beginSetDeadHumans", &StartDeadTest::beginSetDeadHumans);
    // updateTime is read once, in Awake, so it has to be filled in before then.
    types.Register<DynamicPoint>("DynamicPoint").Field("updateTime", &DynamicPoint::updateTime);
}
