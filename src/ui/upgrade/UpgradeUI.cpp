/*
 * Drives the upgrade tab from the shared model stage. The arrows and the side switch change values
 * on the stage, whose subscriptions call Refresh to show the model, fill the skill panel, bind the
 * stat rows and settle the select and buy controls. Buying and choosing do not change what is
 * browsed, so they redraw those controls directly. Init runs on the first OnEnter only, and its
 * subscriptions do nothing while the panel is hidden.
 */
#include "ui/upgrade/UpgradeUI.h"

#include <string>

#include "foundation/settings/GameSetting.h"
#include "platform/ui/Text.h"
#include "progression/rosters/CharacterOwnership.h"
#include "progression/rosters/RosterCatalogue.h"
#include "progression/upgrades/Model_Upgrade.h"
#include "ui/common/ScreenParts.h"
#include "ui/upgrade/RosterPortraits.h"
#include "ui/upgrade/UpgradePlayerDataUI.h"
#include "ui/upgrade/UpgradeSkillUI.h"

// Before the first OnEnter there is no stage, and both index getters answer 0.
int UpgradeUI::humanIndex() const { return stage_ ? stage_->humanIndex.Value() : 0; }
int UpgradeUI::killerIndex() const { return stage_ ? stage_->killerIndex.Value() : 0; }

void UpgradeUI::Init() {
    if (isinit_) return;
    isinit_ = true;
    // Comes before any redraw, because IsBuyButton reads ownership to choose between the buy and
    // select controls.
    CharacterOwnership::OwnFirstCharacters();
    stage_ = Model_Upgrade::Instance();
    // The second page's character picker shows portraits painted from the stage's models.
    RosterPortraits::Ensure(*stage_);
    skillUI_ = screen::Part<UpgradeSkillUI>(*this, "Card/Skill");
    upData_ = screen::Part<UpgradePlayerDataUI>(*this, "Card/DownDatas/upData");
    downData_ = screen::Part<UpgradePlayerDataUI>(*this, "Card/DownDatas/downData");
    buyButton_ = screen::Child(*this, "Card/BuyHuman");
    buyPrice_ = screen::Part<engine::ui::Text>(*this, "Card/BuyHuman/value");
    buyCaption_ = screen::Child(*this, "Card/DownDatas/player_Text");
    selectButton_ = screen::Child(*this, "Card/selectBtn");
    selectedMark_ = screen::Child(*this, "Card/IsSelect");
    screen::WireButton(*this, "LeftDatas/leftArror", [this] { stage_->LeftArrorButton(); });
    screen::WireButton(*this, "LeftDatas/rightArror", [this] { stage_->RightArrorButton(); });
    screen::WireButton(*this, "Card/BuyHuman", [this] { OnBuy(); });
    screen::WireButton(*this, "Card/selectBtn", [this] { SelectSaveData(true); });
    pages_.Init(*this, screen::Child(*this, "Card/DownDatas"), screen::Child(*this, "Card/DownData2"));
    screen::WireButton(*this, "Card/DownDatas/more", [this] { pages_.Show(true, moveTime); });
    screen::WireButton(*this, "Card/DownData2/backBtn", [this] { pages_.Show(false, moveTime); });
    // Every change of a browsed index or of the side redraws the screen while it is shown.
    Own(stage_->humanIndex.Subscribe([this](const int&) { Refresh(); }));
    Own(stage_->killerIndex.Subscribe([this](const int&) { Refresh(); }));
    Own(stage_->leftTeam.Subscribe([this](const bool&) { Refresh(); }));
    // A change in coins redraws only the two stat rows, since the buy price written by IsBuyButton
    // does not depend on the coins held.
    Own(GameSetting::Money().Property.Subscribe([this](const int&) {
        if (!IsShown()) return;
        if (upData_) upData_->Redraw();
        if (downData_) downData_->Redraw();
    }));
}

void UpgradeUI::OnEnter() {
    Init();
    // Show must precede Refresh, which returns at once while the panel is not shown.
    Show();
    Refresh();
}

void UpgradeUI::OnExit() {
    // Ends a running slide so that the shared UIIsMove flag does not stay set after the screen is
    // left.
    pages_.Finish();
    Hide();
    if (stage_) stage_->Leave(this);
}

void UpgradeUI::Refresh() {
    if (!IsShown() || !stage_) return;
    stage_->ShowModel(this);
    // With no browsed message the skill panel keeps its last contents.
    if (const ModelMessage* browsed = stage_->Browsed(); browsed && skillUI_) skillUI_->SetSkillStringData(*browsed);
    ChangeTeamData(stage_->leftTeam.Value(), stage_->BrowsedIndex());
    SelectBtnCallBack(stage_->BrowsedIndex());
}

void UpgradeUI::ChangeTeamData(bool isLeft, int index) {
    const auto& rows = RosterCatalogue::Instance()->Rows(isLeft);
    // The side's first row goes to the upper panel and its second to the lower. With fewer rows a
    // panel keeps its earlier binding, and rows past the second are not shown.
    if (rows.size() >= 1 && upData_) upData_->ChangeTeamData(rows[0], index);
    if (rows.size() >= 2 && downData_) downData_->ChangeTeamData(rows[1], index);
}

void UpgradeUI::SelectSaveData(bool save) {
    // With `save` false nothing is stored and the controls are only redrawn.
    if (save) CharacterOwnership::Choose(stage_->leftTeam.Value(), stage_->BrowsedIndex());
    SelectBtnCallBack(stage_->BrowsedIndex());
}

// Shows either the chosen mark or the select button for the browsed character. IsBuyButton must
// run last, as it hides both for a character not owned; in the other order the select button would
// reappear beside the buy button.
void UpgradeUI::SelectBtnCallBack(int value) {
    const bool chosen = value == CharacterOwnership::Chosen(stage_->leftTeam.Value());
    screen::SetShown(selectedMark_.Get(), chosen);
    screen::SetShown(selectButton_.Get(), !chosen);
    screen::Punch(chosen ? selectedMark_.Get() : selectButton_.Get());
    IsBuyButton();
}

void UpgradeUI::IsBuyButton() {
    const bool killers = stage_->leftTeam.Value();
    const int index = stage_->BrowsedIndex();
    const bool owned = CharacterOwnership::IsOwned(killers, index);
    const ModelMessage* browsed = stage_->Browsed();
    if (engine::ui::Text* price = buyPrice_.Get()) price->text = std::to_string(browsed ? browsed->needMoney : 0);
    screen::SetShown(buyButton_.Get(), !owned);
    screen::SetShown(buyCaption_.Get(), !owned);
    if (!owned) {
        // These lines only hide: for an owned character the mark and the button keep what
        // SelectBtnCallBack set.
        screen::SetShown(selectedMark_.Get(), false);
        screen::SetShown(selectButton_.Get(), false);
    }
    screen::SetShown(upData_, owned);
    screen::SetShown(downData_, owned);
}

void UpgradeUI::OnBuy() {
    screen::Punch(buyButton_.Get());
    const ModelMessage* browsed = stage_->Browsed();
    if (!browsed) return;
    // A refused purchase leaves the screen as it was. After a successful one the redraw replaces
    // the buy controls with the select button and the stat rows.
    if (!CharacterOwnership::TryBuy(stage_->leftTeam.Value(), stage_->BrowsedIndex(), browsed->needMoney)) return;
    SelectBtnCallBack(stage_->BrowsedIndex());
}
