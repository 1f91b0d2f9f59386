#include "ui/RegisterScreenComponents.h"

#include "platform/data/ComponentTypes.h"
#include "ui/hud/BloodEffectPanelUI.h"
#include "ui/hud/GameUI.h"
#include "ui/menu/PlayUI.h"
#include "ui/menu/TapToPlayUI.h"
#include "ui/economy/RegisterEconomyScreens.h"
#include "ui/results/DefeatPanelUI.h"
#include "ui/results/WinPanelUI.h"
#include "ui/tabs/SceneSettingUI.h"
#include "ui/tabs/SkinShopUI.h"
#include "ui/tabs/UpgradeUI.h"
#include "ui/unlock/FreePropUI.h"
#include "ui/unlock/UnlockPropUI.h"

void RegisterScreenComponents() {
    auto& types = engine::ComponentTypes::Get();
    // In-match panels.
    types.Register<GameUI>("GameUI");
    types.Register<TapToPlayUI>("TapToPlayUI");
    types.Register<WinPanelUI>("WinPanelUI");
    types.Register<DefeatPanelUI>("DefeatPanelUI");
    types.Register<FreePropUI>("FreePropUI");
    types.Register<UnlockPropUI>("UnlockPropUI");
    types.Register<BloodEffectPanelUI>("BloodEffectPanelUI");
    // The menu's screens.
    types.Register<PlayUI>("PlayUI");
    types.Register<SkinShopUI>("SkinShopUI");
    types.Register<UpgradeUI>("UpgradeUI");
    types.Register<SceneSettingUI>("SceneSettingUI");
    // The shop, the lottery and the achievements, with their parts.
    RegisterEconomyScreens();
}
