#pragma once
// The upgrade tab of the main menu: browse both rosters on the model stage, buy characters
// with coins, choose the one each side plays, and upgrade its two stats.
//
// Parts (child paths of the template): the arrows "LeftDatas/leftArror" and
// "LeftDatas/rightArror" beside the model, and on the card "Card": the side switch "Team"
// (UpgradeTeamUI), the skill panel "Skill" (UpgradeSkillUI), the two stat rows
// "DownDatas/upData" and "DownDatas/downData" (UpgradePlayerDataUI), the buy button "BuyHuman"
// with its price "BuyHuman/value", the caption "DownDatas/player_Text", the select button
// "selectBtn" and the chosen mark "IsSelect". The card's second page "DownData2" (the character
// picker's place) opens with "DownDatas/more" and closes with "DownData2/backBtn".
#include <string>

#include "platform/core/Handle.h"
#include "ui/upgrade/UpgradePages.h"
#include "ui/panels/BasePanel.h"

namespace engine::ui {
class Text;
}
class UpgradePlayerDataUI;
class UpgradeSkillUI;
class Model_Upgrade;

class UpgradeUI : public BasePanel {
public:
    static constexpr const char* BuyHuman = "BuyHuman";
    static constexpr const char* BuyKiller = "BuyKiller";
    float moveTime = 0.4f;

    void OnEnter() override;
    void OnExit() override;
    void OnPause() override {}
    void OnResume() override {}

    int humanIndex() const;
    int killerIndex() const;
    // Binds the two stat rows to character `index` of the side.
    void ChangeTeamData(bool isLeft, int index);
    // Stores the browsed character as the side's choice when `save`, then redraws.
    void SelectSaveData(bool save);
    void SelectBtnCallBack(int value);
    void IsBuyButton();
    // The second page is shown (or sliding in).
    bool SecondPageShown() const { return pages_.secondShown(); }

private:
    void Init();
    void Refresh();
    void OnBuy();

    bool isinit_ = false;
    UpgradePages pages_;
    Model_Upgrade* stage_ = nullptr;
    UpgradeSkillUI* skillUI_ = nullptr;
    UpgradePlayerDataUI* upData_ = nullptr;
    UpgradePlayerDataUI* downData_ = nullptr;
    engine::Handle<engine::ui::Text> buyPrice_;
    engine::Handle<engine::GameObject> buyButton_, buyCaption_, selectButton_, selectedMark_;
};
