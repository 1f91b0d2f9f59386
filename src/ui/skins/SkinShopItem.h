#pragma once
// One skin of the skin shop's list: its tile (pressed: the skin is tried on), and the one
// control its state calls for: "EquippedText" (owned and worn), "EquipButton" (owned),
// "LuckyGetText" (only from the lottery, greyed), or the price on "CoinBuyButton" or
// "GemBuyButton". A skin obtained none of the three ways is listed without a control.
#include "platform/core/Handle.h"
#include "platform/core/Component.h"
#include "progression/models/SkinInfo.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class ModelParameter;
class IntProperty;

class SkinShopItem : public engine::Component {
public:
    void Awake() override;
    void Init(ModelParameter* model, SkinType skinType, SkinInfo* skinInfo);

    void OnCoinButtonClick();
    void OnGemButtonClick();
    void OnEquipButtonClick();
    void OnIconToggleClick();
    // Owns, equips and saves the skin (the catalogue is saved on "OnSkinStoreChange").
    void GetNewSkin();
    const SkinInfo* skin() const { return skin_; }

private:
    void Wire();
    void Draw();
    bool Pay(IntProperty& currency);

    bool wired_ = false;
    ModelParameter* model_ = nullptr;
    SkinType type_ = SkinType::HeadSkin;
    SkinInfo* skin_ = nullptr;
    engine::Handle<engine::ui::Image> tile_, icon_;
    engine::Handle<engine::ui::Text> name_, coinPrice_, gemPrice_;
    engine::Handle<engine::GameObject> selected_, coin_, gem_, equip_, equipped_, lucky_;
};
