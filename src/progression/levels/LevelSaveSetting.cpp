/*
 * Maps the named members of a level tuning record in data onto the fields of LevelSaveSetting.
 */
#include "progression/levels/LevelSaveSetting.h"

#include "platform/data/RecordFields.h"

bool ReadField(const engine::DataValue& v, LevelSaveSetting& out, engine::LoadContext& ctx) {
    // The table is built on the first call and reused by later ones. The quoted names are what the
    // data must spell, so a new field needs its own entry here or its member is refused as
    // unknown.
    static const engine::RecordFields<LevelSaveSetting> fields =
        engine::RecordFields<LevelSaveSetting>("level record")
            .Field("palyerIsZombie", &LevelSaveSetting::palyerIsZombie)
            .Field("palyerIsNotZombie", &LevelSaveSetting::palyerIsNotZombie)
            .Field("aI_Datas", &LevelSaveSetting::aI_Datas)
            .Field("ZombieIndex", &LevelSaveSetting::ZombieIndex)
            .Field("BaseAttackDistance", &LevelSaveSetting::BaseAttackDistance)
            .Field("BaseAttackDeltaTime", &LevelSaveSetting::BaseAttackDeltaTime)
            .Field("BaseAttackAngle", &LevelSaveSetting::BaseAttackAngle)
            .Field("BaseViewAngle", &LevelSaveSetting::BaseViewAngle)
            .Field("BaseViewLength", &LevelSaveSetting::BaseViewLength)
            .Field("BaseMinViewLength", &LevelSaveSetting::BaseMinViewLength);
    return fields.Read(v, out, ctx);
}
