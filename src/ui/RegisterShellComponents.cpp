/*
 * Adds the tutorial, matchmaking, popup, settings and debug components to the same registry that
 * RegisterScreenComponents fills, and is called from there. Several of these types are created
 * from templates by StartShell or by ScreenToast, so the registration has to be done before those
 * run.
 */
#include "ui/RegisterShellComponents.h"

#include "match/level_objects/ButtonProp.h"
#include "platform/data/ComponentTypes.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Button.h"
#include "ui/matchmaking/PlayerTopCanvas.h"
#include "ui/matchmaking/SearchHuman.h"
#include "ui/matchmaking/SearchingUI.h"
#include "ui/matchmaking/UserCountryData.h"
#include "ui/matchmaking/UserNamePanel.h"
#include "ui/matchmaking/UserSelectPanel.h"
#include "ui/popups/ConnectUsUI.h"
#include "ui/popups/GDPRView.h"
#include "ui/popups/StarsPopup.h"
#include "ui/settings/CheckPassword.h"
#include "ui/common/ScreenToast.h"
#include "ui/settings/DebugOverlay.h"
#include "ui/settings/EnvirmentDebug.h"
#include "ui/tutorial/GuideArrow.h"
#include "ui/tutorial/Guide_Level1.h"
#include "ui/tutorial/Guide_Level2.h"
#include "ui/tutorial/Guide_Level3.h"
#include "ui/tutorial/MainGuide.h"

void RegisterShellComponents() {
    // Only adds entries and creates no component, so nothing here depends on a world being
    // present.
    auto& types = engine::ComponentTypes::Get();
    // Tutorial.
    types.Register<Guide_Level1>("Guide_Level1").Field("Guide_Canvas", &Guide_Level1::Guide_Canvas);
    // The guides share a field name but are separate types, so each needs its own entry with a
    // pointer to its own member.
    types.Register<Guide_Level2>("Guide_Level2").Field("Guide_Canvas", &Guide_Level2::Guide_Canvas);
    types.Register<Guide_Level3>("Guide_Level3").Field("Guide_Canvas", &Guide_Level3::Guide_Canvas);
    types.Register<GuideArrow>("GuideArrow").Field("target", &GuideArrow::target).Field("model", &GuideArrow::model);
    types.Register<MainGuide>("MainGuide")
        .Field("Targets", &MainGuide::Targets)
        .Field("TargetPaths", &MainGuide::TargetPaths);
    // Matchmaking.
    types.Register<UserCountryData>("UserCountryData")
        .Field("CountrySprites1", &UserCountryData::CountrySprites1)
        .Field("CountrySprites2", &UserCountryData::CountrySprites2);
    types.Register<SearchHuman>("SearchHuman");
    // The names keep the members' mixed capitals; the data must spell them the same way, for
    // instance "TotalTime" but "nameList".
    types.Register<SearchingUI>("SearchingUI")
        .Field("labelTemplate", &SearchingUI::labelTemplate)
        .Field("TotalTime", &SearchingUI::TotalTime)
        .Field("EndTime", &SearchingUI::EndTime)
        .Field("nameList", &SearchingUI::nameList)
        .Field("Eulers", &SearchingUI::Eulers);
    types.Register<PlayerTopCanvas>("PlayerTopCanvas");
    types.Register<UserNamePanel>("UserNamePanel");
    types.Register<UserSelectPanel>("UserSelectPanel");
    // Popups.
    types.Register<StarsPopup>("StarsPopup");
    types.Register<GDPRView>("GDPRView");
    types.Register<ConnectUsUI>("ConnectUsUI");
    // Settings and debug.
    types.Register<CheckPassword>("CheckPassword").Field("debugObj", &CheckPassword::debugObj);
    types.Register<EnvirmentDebug>("EnvirmentDebug");
    types.Register<DebugOverlay>("DebugOverlay").Field("readout", &DebugOverlay::readout);
    // ScreenToast::Show writes its line through `label` and takes the label's parent as the box to
    // show, so a template that leaves `label` unset gives Show neither.
    types.Register<ScreenToast>("ScreenToast").Field("label", &ScreenToast::label);
}
