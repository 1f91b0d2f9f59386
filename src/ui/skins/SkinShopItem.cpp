/*
 * Draws one skin's tile from the state of the skin and its model, and handles its clicks. Init
 * supplies the model, slot and skin; until then Draw and the click actions do nothing to them. A
 * purchase runs from the price button through Pay to GetNewSkin, which marks the skin owned, puts
 * it on and broadcasts the change. Trying on and buying announce themselves through EventCenter
 * instead of redrawing the tile here.
 */
#include "ui/skins/SkinShopItem.h"

#include <string>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/GameSetting.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/models/ModelParameter.h"
#include "ui/common/Edition.h"
#include "ui/common/ScreenParts.h"
#include "ui/common/ScreenToast.h"
#include "ui/skins/SkinDisplayName.h"
#include "ui/skins/SkinIcons.h"

namespace {
constexpr engine::Color kTileColour{0.2f, 0.22f, 0.36f, 1};
constexpr engine::Color kTileShownColour{0.3f, 0.55f, 0.95f, 1};
constexpr engine::Color kTileLockedColour{0.2f, 0.2f, 0.22f, 1};
constexpr engine::Color kIconColour{1, 1, 1, 1};
constexpr engine::Color kIconLockedColour{0.45f, 0.45f, 0.48f, 1};  // a lottery skin not won yet
}  // namespace

void SkinShopItem::Awake() { Wire(); }

// Init calls this too, as it may run before Awake. The flag keeps the second call from wiring the
// buttons again.
void SkinShopItem::Wire() {
    if (wired_) return;
    wired_ = true;
    tile_ = screen::Part<engine::ui::Image>(*this, "SkinIcon");
    icon_ = screen::Part<engine::ui::Image>(*this, "SkinIcon/Icon");
    name_ = screen::Part<engine::ui::Text>(*this, "SkinIcon/Name");
    coinPrice_ = screen::Part<engine::ui::Text>(*this, "CoinBuyButton/value");
    gemPrice_ = screen::Part<engine::ui::Text>(*this, "GemBuyButton/value");
    selected_ = screen::Child(*this, "Selected");
    coin_ = screen::Child(*this, "CoinBuyButton");
    gem_ = screen::Child(*this, "GemBuyButton");
    equip_ = screen::Child(*this, "EquipButton");
    equipped_ = screen::Child(*this, "EquippedText");
    lucky_ = screen::Child(*this, "LuckyGetText");
    screen::WireButton(*this, "SkinIcon", [this] { OnIconToggleClick(); });
    screen::WireButton(*this, "CoinBuyButton", [this] { OnCoinButtonClick(); });
    screen::WireButton(*this, "GemBuyButton", [this] { OnGemButtonClick(); });
    screen::WireButton(*this, "EquipButton", [this] { OnEquipButtonClick(); });
}

// Keeps the pointers without copying, so the model and the skin must live as long as the tile uses
// them. A purchase writes to this same skin record.
void SkinShopItem::Init(ModelParameter* model, SkinType skinType, SkinInfo* skinInfo) {
    Wire();
    model_ = model;
    type_ = skinType;
    skin_ = skinInfo;
    Draw();
}

void SkinShopItem::Draw() {
    if (!skin_ || !model_) return;
    // The two flags have different sources: GetSkinName gives the skin selected now, modelSkinInfo
    // the one that counts as equipped. A tile can therefore be selected while another skin is
    // equipped.
    const bool shownNow = model_->GetSkinName(type_) == skin_->SkinName;
    const bool equipped = model_->modelSkinInfo[static_cast<std::size_t>(type_)].SkinName == skin_->SkinName;
    // Turns false once the skin is won, after which it is drawn like any other owned skin.
    const bool luckyOnly = skin_->getWay == GetSkinWay::LuckyDraw && !skin_->haveGot;
    if (engine::ui::Text* name = name_.Get()) name->text = std::string(SkinDisplayName(skin_->iconName, IsChineseEdition()));
    if (engine::ui::Image* icon = icon_.Get()) {
        icon->sprite = SkinIcons::SpriteName(*skin_);
        icon->color = luckyOnly ? kIconLockedColour : kIconColour;
    }
    // The locked colour wins over the shown one, so a lottery skin being tried on stays grey and
    // only its "Selected" mark tells.
    if (engine::ui::Image* tile = tile_.Get())
        tile->color = luckyOnly ? kTileLockedColour : (shownNow ? kTileShownColour : kTileColour);
    screen::SetShown(selected_.Get(), shownNow);
    screen::SetShown(equipped_.Get(), skin_->haveGot && equipped);
    screen::SetShown(equip_.Get(), skin_->haveGot && !equipped);
    screen::SetShown(lucky_.Get(), luckyOnly);
    // Owned, lottery-only and for sale exclude each other, so at most one control shows. An
    // unowned skin with getWay Gems shows just the gem button; once owned, it shows the equip
    // button or the equipped text.
    const bool forSale = !skin_->haveGot && !luckyOnly;
    screen::SetShown(coin_.Get(), forSale && skin_->getWay == GetSkinWay::Coin);
    screen::SetShown(gem_.Get(), forSale && skin_->getWay == GetSkinWay::Gems);
    // Both labels get the price whatever the currency, since at most one of their buttons is
    // visible.
    if (engine::ui::Text* t = coinPrice_.Get()) t->text = std::to_string(skin_->costNum);
    if (engine::ui::Text* t = gemPrice_.Get()) t->text = std::to_string(skin_->costNum);
}

void SkinShopItem::OnIconToggleClick() {
    if (!skin_ || !model_) return;
    // The try-on comes before the broadcast, so listeners that ask the model find the new
    // selection.
    model_->SkinTry(type_, *skin_);
    EventCenter::Broadcast<ModelParameter*, SkinType>(GameEvents::SkinPanelRefresh, model_, type_);
}

void SkinShopItem::OnEquipButtonClick() {
    // Ownership is tested here as well as in Draw, because the method is public and can be called
    // without the button.
    if (!skin_ || !model_ || !skin_->haveGot) return;
    screen::Punch(equip_.Get());
    model_->SkinChange(type_, *skin_);
}

// The toast is chosen by comparing addresses, so callers must pass the GameSetting property
// itself, not a copy. A balance equal to the price is enough, and a refusal leaves it unchanged.
bool SkinShopItem::Pay(IntProperty& currency) {
    if (!skin_) return false;
    if (currency.Value() < skin_->costNum) {
        &currency == &GameSetting::Money() ? ScreenToast::NotEnoughCoins() : ScreenToast::NotEnoughGems();
        return false;
    }
    currency.SetValue(currency.Value() - skin_->costNum);
    return true;
}

void SkinShopItem::OnCoinButtonClick() {
    screen::Punch(coin_.Get());
    // Pay stands last in the chain, so nothing is charged unless the skin is sold for coins and
    // not yet owned. A second click after the purchase stops at haveGot.
    if (skin_ && skin_->getWay == GetSkinWay::Coin && !skin_->haveGot && Pay(GameSetting::Money())) GetNewSkin();
}

void SkinShopItem::OnGemButtonClick() {
    screen::Punch(gem_.Get());
    // Coin() is the gem balance, Money() the coin balance.
    if (skin_ && skin_->getWay == GetSkinWay::Gems && !skin_->haveGot && Pay(GameSetting::Coin())) GetNewSkin();
}

// Takes no payment, so a caller that sells the skin must have charged for it first. Ownership is
// set before the broadcast because the catalogue is saved in answer to it; the other way round,
// the save would miss the new skin.
void SkinShopItem::GetNewSkin() {
    if (!skin_ || !model_) return;
    skin_->haveGot = true;
    model_->SkinChange(type_, *skin_);
    EventCenter::Broadcast(GameEvents::OnSkinStoreChange);
}
