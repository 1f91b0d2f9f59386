/*
 * Ties the type and field names that data files spell out to the C++ classes and their members,
 * one Register chain per component, so a loader can fill those members by name.
 */
#include "progression/models/RegisterModelComponents.h"

#include "platform/data/ComponentTypes.h"
#include "progression/models/KillerWeaponSetting.h"
#include "progression/models/ModelObjects.h"
#include "progression/models/ModelParameter.h"
#include "progression/models/ModelsGroup.h"

void RegisterModelComponents() {
    auto& types = engine::ComponentTypes::Get();
    types.Register<KillerWeaponSetting>("KillerWeaponSetting").Field("attackMethod", &KillerWeaponSetting::attackMethod);
    // Here controllerPath answers to the data name "controller", the one field whose two names
    // differ. Changing a string cuts off data that already uses it, while renaming a member does
    // not.
    types.Register<ModelsGroup>("ModelsGroup")
        .Field("index", &ModelsGroup::index)
        .Field("attackMethod", &ModelsGroup::attackMethod)
        .Field("killerAttackMethod", &ModelsGroup::killerAttackMethod)
        .Field("controller", &ModelsGroup::controllerPath);
    types.Register<ModelParameter>("ModelParameter")
        .Field("modelName", &ModelParameter::modelName)
        .Field("headSkinName", &ModelParameter::headSkinName)
        .Field("bodySkinName", &ModelParameter::bodySkinName)
        .Field("weaponSkinName", &ModelParameter::weaponSkinName);
    types.Register<ModelObjects>("ModelObjects")
        .Field("Animal", &ModelObjects::Animal)
        .Field("general", &ModelObjects::general)
        .Field("killerModel", &ModelObjects::killerModel);
}
