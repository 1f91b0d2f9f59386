/*
 * Overwrites killerAttackMethod in the groups found at its start; an empty attackMethod leaves
 * them alone, and groups created later are not reached.
 */
#include "progression/models/KillerWeaponSetting.h"

#include <vector>

#include "platform/core/World.h"
#include "progression/models/ModelsGroup.h"

void KillerWeaponSetting::Start() {
    if (attackMethod.empty()) return;
    std::vector<ModelsGroup*> groups;
    world().FindObjectsOfType(groups);
    for (ModelsGroup* group : groups) group->killerAttackMethod = attackMethod;
}
