/*
 * Registers the component types of the engine and the game in one fixed sequence, once per
 * process. RunGame calls it before it loads a scene or starts a match, since scene data can only
 * use component types that are already known. A new module's registration belongs here, after the
 * modules whose components it builds on.
 */
#include "app/Registration.h"

#include "combat/RegisterAiAndCombatComponents.h"
#include "combat/effects/RegisterEffectComponents.h"
#include "match/characters/RegisterCharacterComponents.h"
#include "match/controller/RegisterMatchFlowComponents.h"
#include "platform/animation/AnimationComponents.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "progression/levels/LevelMapSettings.h"
#include "progression/levels/SceneLevelSetting.h"
#include "progression/models/RegisterModelComponents.h"
#include "progression/rosters/RosterCatalogue.h"
#include "services/RegisterServiceComponents.h"
#include "ui/RegisterScreenComponents.h"

void RegisterAllComponents() {
    // Registering again only replaces the same descriptions; once is enough.
    static bool registered = false;
    if (registered) return;
    // Set before the calls below, so a nested call would return at once instead of starting the
    // sequence again.
    registered = true;
    // Engine modules first: game templates build on their components.
    engine::RegisterAnimationComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterNavigationComponents();
    engine::RegisterRenderComponents();
    engine::ui::RegisterUiComponents();
    RegisterMatchCharacterComponents();
    RegisterMatchFlowComponents();
    RegisterAiAndCombatComponents();
    RegisterEffectComponents();
    RegisterLevelComponents();
    RegisterServiceComponents();
    RegisterModelComponents();
    RegisterRosterComponents();
    InstallLevelTuning();
    RegisterScreenComponents();
}
