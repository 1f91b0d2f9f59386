/*
 * Creates the objects that must outlive scene changes, either from templates through
 * SpawnPersistent or as panels through UIPanelManager. A template that cannot be made is logged
 * and start-up goes on.
 */
#include "ui/ShellStartUp.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/matchmaking/SearchingUI.h"
#include "ui/matchmaking/UserCountryData.h"
#include "ui/panels/UIPanelManager.h"
#include "ui/popups/GDPRView.h"
#include "ui/settings/CheckPassword.h"
#include "ui/settings/DebugOverlay.h"
#include "ui/tutorial/MainGuide.h"
#include "ui/unlock/NewCharacterUI.h"

namespace {
// Returns nullptr after logging when the template cannot be made; callers that keep the result
// must allow for that.
engine::GameObject* SpawnPersistent(engine::World& world, const char* templatePath) {
    engine::GameObject* made = world.Instantiate(templatePath, nullptr, {}, engine::Quaternion::Identity());
    if (made)
        world.MarkPersistent(made);
    else
        engine::log::Writef("the shell has no %s", templatePath);
    return made;
}
}  // namespace

void StartShell(engine::World& world) {
    // Called for its effect alone; the result is not needed here.
    UserCountryData::Instance();
    engine::GameObject* developer = world.CreateObject("CheckPassword");
    // Built in code rather than from a template, so debugObj is set by hand below and may be null.
    auto* check = developer->AddComponent<CheckPassword>();
    world.MarkPersistent(developer);
    check->debugObj = SpawnPersistent(world, DebugOverlay::kTemplate);  // hidden until the code shows it
    SpawnPersistent(world, MainGuide::kTemplate);
    SpawnPersistent(world, SearchingUI::kTemplate);
    SpawnPersistent(world, GDPRView::kTemplate);
    SpawnPersistent(world, NewCharacterUI::kTemplate);
    UIPanelManager::Instance().GetPanel("StarsPopup");
    // Made now, hidden, so that the killer's sight finds it (nothing pushes it).
    UIPanelManager::Instance().GetPanel(UIPanelType::BloodEffect);
}
