/*
 * Runs the play tab, from its level caption and side buttons to the start of the match. A granted
 * video writes the shared IsAdsSelect, and ChangeAdsBtn redraws both sides from it. OnPlayClicked
 * hands that choice to PlayScreenFlags and loads the level. The widgets are found once, by InitA,
 * which both OnEnter and OnExit call first because the menu also exits tabs that were not entered.
 */
#include "ui/menu/PlayUI.h"

#include <string>

#include "platform/ui/Text.h"
#include "progression/achievements/AchievementSystem.h"
#include "progression/levels/LevelSetting.h"
#include "progression/levels/PlayScreenFlags.h"
#include "progression/upgrades/Model_Upgrade.h"
#include "ui/common/CurrentLevel.h"
#include "ui/common/Edition.h"
#include "ui/common/ScreenParts.h"
#include "ui/common/TapKeys.h"
#include "ui/menu/SceneMainUI.h"
#include "ui/panels/UIPanelManager.h"
#include "ui/services/AdRequests.h"
#include "ui/services/Experiments.h"

namespace {
constexpr float kPlayPulseScale = 1.2f;
constexpr float kPlayPulseSeconds = 0.4f;
constexpr int kSideButtonsFromAbove = 3;
}  // namespace

engine::ReactiveProperty<int>& PlayUI::IsAdsSelect() {
    // Shared by the whole program, so a value can outlast the panel; InitA therefore puts it back
    // to -1.
    static engine::ReactiveProperty<int> side{-1};
    return side;
}

void PlayUI::InitA() {
    if (isinit) return;
    isinit = true;
    title = screen::Child(*this, "title");
    level = screen::Part<engine::ui::Text>(*this, "level");
    playBtn = screen::Child(*this, "playBtn");
    screen::Pulse(playBtn.Get(), kPlayPulseScale, kPlayPulseSeconds);
    screen::WireButton(*this, "playBtn", [this] { OnPlayClicked(); });
    leftSelectBtn = screen::Child(*this, "bg/left/LeftSelectBtn");
    leftSelected = screen::Child(*this, "bg/left/LeftSelected");
    rightSelectBtn = screen::Child(*this, "bg/right/RightSelectBtn");
    rightSelected = screen::Child(*this, "bg/right/RightSelected");
    // Neither video callback captures the panel. They write the shared property, so an answer can
    // arrive whatever has become of this screen.
    screen::WireButton(*this, "bg/left/LeftSelectBtn", [] {
        ShowRewardedVideo("choosekiller", [](bool granted) {
            if (granted) IsAdsSelect().SetValue(0);
        });
    });
    screen::WireButton(*this, "bg/right/RightSelectBtn", [] {
        ShowRewardedVideo("choosesurvivor", [](bool granted) {
            if (granted) IsAdsSelect().SetValue(1);
        });
    });
    IsAdsSelect().SetValue(-1);
    Own(IsAdsSelect().Subscribe([this](int v) { ChangeAdsBtn(v); }));
    // The experiment's own value is ignored here; SideButtonsOffered reads it again while the
    // current side is redrawn.
    Own(Experiments::Choose_Camp().Subscribe([this](float) { ChangeAdsBtn(IsAdsSelect().Value()); }));
    // The developer's level buttons and the level code change the level under an open tab.
    Own(LevelSetting::Level().Property.Subscribe([this](int) {
        RefreshLevelText();
        ChangeAdsBtn(IsAdsSelect().Value());
    }));
    // The achievements live in the international edition only.
    achievementBtn = screen::Child(*this, "AchievementBtn");
    screen::SetShown(achievementBtn.Get(), !IsChineseEdition());
    if (!IsChineseEdition()) {
        screen::WireButton(*this, "AchievementBtn", [] {
            if (BasePanel* achievements = UIPanelManager::Instance().GetPanel("AchievementUI")) achievements->OnEnter();
        });
        // The badge shows while claims wait.
        AchievementSystem::Instance()->SetHint(screen::Child(*this, "AchievementBtn/Hint"));
    }
}

void PlayUI::OnPlayClicked() {
    // With a menu present, Hide clears IsShow, so a second press, such as a tap key in the same
    // frame as a click, stops here.
    if (!SceneMainUI::IsShow) return;
    if (SceneMainUI* menu = SceneMainUI::Instance()) menu->Hide();
    ShowBanner();
    IsTriggerPlayBtn = true;
    // The level set-up and the upgrades read what this press decided, for one match.
    PlayScreenFlags::IsTriggerPlayBtn = true;
    // The copy has to come before the reset on the next line, or the bought side would be lost.
    // Both flags are written before the level load that reads them.
    PlayScreenFlags::IsAdsSelect = IsAdsSelect().Value();
    IsAdsSelect().SetValue(PlayScreenFlags::kNoSideChoice);
    LoadCurrentLevel();
}

// Without a mouse, a tap key presses Play while the play tab shows.
void PlayUI::Update() {
    if (isinit && TapKeyPressed() && gameObject().activeInHierarchy()) OnPlayClicked();
}

void PlayUI::RefreshLevelText() {
    engine::ui::Text* text = level.Get();
    if (!text) return;
    text->text = (IsChineseEdition() ? LevelChinese : std::string("LEVEL ")) + std::to_string(CurrentLevel());
    // The caption is hidden while Match_Feature is on, though its text is still kept up to date.
    screen::SetShown(text, Experiments::Match_Feature().Value() == 0);
}

bool PlayUI::SideButtonsOffered() const {
    // Strictly above 3: level 3 offers nothing, level 4 offers both sides.
    return Experiments::Choose_Camp().Value() == 1 && CurrentLevel() > kSideButtonsFromAbove;
}

void PlayUI::ChangeAdsBtn(int value) {
    // With buttons offered, -1 shows both select buttons. After 0 the left side shows its selected
    // mark while the right keeps its button, so another video can still switch the side to 1. When
    // not offered, all four are hidden.
    const bool offered = SideButtonsOffered();
    screen::SetShown(leftSelectBtn.Get(), offered && value != 0);
    screen::SetShown(leftSelected.Get(), offered && value == 0);
    screen::SetShown(rightSelectBtn.Get(), offered && value != 1);
    screen::SetShown(rightSelected.Get(), offered && value == 1);
}

void PlayUI::OnEnter() {
    InitA();
    Show();
    // The chosen killer and survivor stand on either side of the play button.
    Model_Upgrade::Instance()->ShowPlayModel(this);
    screen::SetShown(title.Get(), false);
    RefreshLevelText();
    ChangeAdsBtn(IsAdsSelect().Value());
}

void PlayUI::OnExit() {
    InitA();
    Hide();
    if (Model_Upgrade* stage = Model_Upgrade::Instance()) stage->Leave(this);
}
