#pragma once
// The skins tab of the main menu: the skin shop over the model stage. Slot tabs (head, body,
// weapon, star) pick the list; character icons pick the model on the stage; each list item
// (SkinShopItem) tries a skin on, buys it with coins or gems, or equips it; "SkinInit"
// returns the slot to the model's default look (tried, or equipped). The character itself is
// bought with coins and chosen for its side here too. Leaving the shop ends every try-on.
//
// Parts: "StroeToggles/0".."3", "LeftRolesIcon/<n>" (each with a ToggleBindModel),
// "skinSlotContent/Item0".., "SkinInit/SkinInitButton", "SkinInit/SkinInitTryButton",
// "SkinInit/EquippedText", "Role/Selected" (the name), "Role/SelectButton", "Role/SelectedMark",
// "Role/BuyRole" with "Role/BuyRole/value".
#include <vector>

#include "platform/core/Handle.h"
#include "progression/models/SkinInfo.h"
#include "ui/panels/BasePanel.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class ModelParameter;
class SkinShopItem;

class SkinShopUI : public BasePanel {
public:
    static constexpr int kSlotTabs = 4;

    void OnEnter() override;
    void OnExit() override;
    void OnPause() override {}
    void OnResume() override {}

    void SkinRefresh(ModelParameter* model, SkinType skinType);
    // Fills the list with the skins of the type that fit the model, then the lottery's.
    void SkinShow(ModelParameter* model, SkinType skinType);
    void ModelShow();
    void ButtonShow();
    void SetPos();
    void SelectModel(bool killerSide, int index);
    void OnSelectButtonClick();
    void OnBuyRoleClick();
    void OnSkinInitButtonClick();
    void OnSkinInitTryButtonClick();

    ModelParameter* currentModel() const { return model_; }
    SkinType currentType() const { return type_; }
    const std::vector<SkinShopItem*>& items() const { return items_; }

private:
    void Init();
    void OnPanelRefresh(ModelParameter* model, SkinType skinType) { SkinRefresh(model, skinType); }

    bool isinit_ = false;
    bool listening_ = false;
    bool killerSide_ = false;
    int index_ = 0;
    ModelParameter* model_ = nullptr;
    SkinType type_ = SkinType::HeadSkin;
    std::vector<SkinShopItem*> items_;
    std::vector<engine::Handle<engine::ui::Image>> tabs_, roleIcons_;
    engine::Handle<engine::ui::Text> roleName_, rolePrice_;
    engine::Handle<engine::GameObject> initButton_, initEquipped_, selectButton_, selectedMark_, buyRole_;
};
