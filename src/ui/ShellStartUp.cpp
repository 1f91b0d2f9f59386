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
#include "ui/unlock/NewCharacterUI.h"

namespace {
void SpawnPersistent(engine::World& world, const char* templatePath) {
    if (engine::GameObject* made = world.Instantiate(templatePath, nullptr, {}, engine::Quaternion::Identity()))
        world.MarkPersistent(made);
    else
        engine::log::Writef("the shell has no %s", templatePath);
}
}  // namespace

void StartShell(engine::World& world) {
    UserCountryData::Instance();
    engine::GameObject* developer = world.CreateObject("CheckPassword");
    developer->AddComponent<CheckPassword>();
    world.MarkPersistent(developer);
    SpawnPersistent(world, SearchingUI::kTemplate);
    SpawnPersistent(world, GDPRView::kTemplate);
    SpawnPersistent(world, NewCharacterUI::kTemplate);
    UIPanelManager::Instance().GetPanel("StarsPopup");
}
