/*
 * Fills the shared component registry with the screens' types, so that data files can name a
 * component and set its fields. Each Register call ties a text name to a C++ class, and each Field
 * call chained to it ties a text name to a member of that class. The last two calls hand over to
 * the shell and economy groups, so one call to RegisterScreenComponents covers all three.
 */
#include "ui/RegisterScreenComponents.h"

#include "platform/data/ComponentTypes.h"
#include "ui/RegisterShellComponents.h"
#include "ui/common/EditionText.h"
#include "ui/economy/RegisterEconomyScreens.h"
#include "ui/hud/BloodEffectPanelUI.h"
#include "ui/hud/GameUI.h"
#include "ui/hud/GoalArrows.h"
#include "ui/menu/MoreButtonUI.h"
#include "ui/menu/PlayUI.h"
#include "ui/menu/RedPointSelected.h"
#include "ui/menu/ScenePlayerInit.h"
#include "ui/menu/SceneMainUI.h"
#include "ui/menu/TapToPlayUI.h"
#include "ui/pause/PausePanelUI.h"
#include "ui/pause/PauseShortcut.h"
#include "ui/results/DefeatPanelUI.h"
#include "ui/results/WinPanelUI.h"
#include "ui/settings/SceneSettingUI.h"
#include "ui/skins/SkinShopItem.h"
#include "ui/skins/SkinShopUI.h"
#include "ui/skins/ToggleBindModel.h"
#include "ui/upgrade/UpgradeUI.h"
#include "ui/upgrade/UpgradePlayerDataUI.h"
#include "ui/upgrade/UpgradeSkillUI.h"
#include "ui/upgrade/UpgradeTeamUI.h"
#include "ui/unlock/FreePropUI.h"
#include "ui/unlock/NewCharacterUI.h"
#include "ui/unlock/UnlockPropUI.h"

void RegisterScreenComponents() {
    // The reference matters: the entries must go into the registry that Get() hands out, which
    // RegisterShellComponents also fetches for itself, not into a copy.
    auto& types = engine::ComponentTypes::Get();
    // In-match panels.
    types.Register<GameUI>("GameUI")
        .Field("livePic", &GameUI::livePic)
        .Field("deadPic", &GameUI::deadPic)
        .Field("btnSwitch1", &GameUI::btnSwitch1)
        .Field("btnSwitch2", &GameUI::btnSwitch2);
    // The types without Field calls are registered by name alone, so no member of theirs is
    // offered to the data here.
    types.Register<TapToPlayUI>("TapToPlayUI");
    types.Register<PausePanelUI>("PausePanelUI");
    types.Register<GoalArrows>("GoalArrows");
    types.Register<PauseShortcut>("PauseShortcut");
    types.Register<WinPanelUI>("WinPanelUI");
    types.Register<DefeatPanelUI>("DefeatPanelUI");
    types.Register<FreePropUI>("FreePropUI");
    types.Register<UnlockPropUI>("UnlockPropUI");
    // The new-character trial at the start of a level.
    types.Register<NewCharacterUI>("NewCharacterUI").Field("characterDatas", &NewCharacterUI::characterDatas);
    types.Register<BloodEffectPanelUI>("BloodEffectPanelUI")
        .Field("timer", &BloodEffectPanelUI::timer)
        .Field("peakAlpha", &BloodEffectPanelUI::peakAlpha);
    // The menu's screens.
    types.Register<SceneMainUI>("SceneMainUI");
    // The compiler checks the member pointer but not the text beside it. Renaming the member is
    // caught at build time; changing the text breaks the data files that use it without a build
    // error.
    types.Register<PlayUI>("PlayUI").Field("LevelChinese", &PlayUI::LevelChinese);
    types.Register<SkinShopUI>("SkinShopUI");
    types.Register<SkinShopItem>("SkinShopItem");
    // Both values come from the data, so objects with this component can differ without a class
    // for each.
    types.Register<ToggleBindModel>("ToggleBindModel")
        .Field("killerSide", &ToggleBindModel::killerSide)
        .Field("index", &ToggleBindModel::index);
    // A value registered as a field can be tuned in the data without a rebuild; the member's own
    // initial value matters where the data gives none.
    types.Register<UpgradeUI>("UpgradeUI").Field("moveTime", &UpgradeUI::moveTime);
    types.Register<UpgradePlayerDataUI>("UpgradePlayerDataUI");
    types.Register<UpgradeSkillUI>("UpgradeSkillUI");
    types.Register<UpgradeTeamUI>("UpgradeTeamUI")
        .Field("trueColor", &UpgradeTeamUI::trueColor)
        .Field("falseColor", &UpgradeTeamUI::falseColor);
    types.Register<SceneSettingUI>("SceneSettingUI");
    // The menu's small pieces: the tab dots, the upgrade screen's picker, the display models.
    types.Register<RedPointSelected>("RedPointSelected")
        .Field("redP", &RedPointSelected::redP)
        .Field("isSkin", &RedPointSelected::isSkin)
        .Field("isUpgrade", &RedPointSelected::isUpgrade)
        .Field("isLottery", &RedPointSelected::isLottery);
    // A new field takes one more Field call in the chain; a member left out of it cannot be set by
    // name from a template.
    types.Register<MoreButtonUI>("MoreButtonUI").Field("humans", &MoreButtonUI::humans).Field("killers", &MoreButtonUI::killers);
    types.Register<ScenePlayerInit>("ScenePlayerInit");
    // Shared pieces.
    types.Register<EditionText>("EditionText").Field("chinese", &EditionText::chinese).Field("english", &EditionText::english);
    // Tutorial, matchmaking, settings and the small popups.
    RegisterShellComponents();
    // The shop, the lottery and the achievements, with their parts.
    RegisterEconomyScreens();
}
