#include "progression/models/RegisterModelComponents.h"

#include "platform/data/ComponentTypes.h"
#include "progression/models/ModelsGroup.h"

void RegisterModelComponents() {
    engine::ComponentTypes::Get()
        .Register<ModelsGroup>("ModelsGroup")
        .Field("index", &ModelsGroup::index)
        .Field("attackMethod", &ModelsGroup::attackMethod)
        .Field("killerAttackMethod", &ModelsGroup::killerAttackMethod)
        .Field("controller", &ModelsGroup::controllerPath);
}
