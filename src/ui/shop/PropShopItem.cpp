/*
 * Turns a prop's catalogue text into a shop tile and sells that prop. Awake resolves propName to a
 * kind first, because the icon, texts and price all follow from it. Buy then charges the price
 * kept from that text, in the currency whose icon Awake left showing, as both ask for the edition.
 * The stock label is read again on each enable and after each purchase.
 */
#include "ui/shop/PropShopItem.h"

#include "combat/props/PropsInformation.h"
#include "combat/props/PropsManager.h"
#include "foundation/settings/GameSetting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/common/ScreenToast.h"
#include "ui/economy/ScreenKit.h"

namespace {
constexpr int kChineseGotFontSize = 32;
constexpr int kChineseTitleFontSize = 35;
}  // namespace

// Compares the name with each kind's own name in enum order. On no match `out` keeps the value it
// had, so a caller must test the result before using an uninitialised one.
bool PropTypeFromName(std::string_view name, PropType& out) {
    for (int i = 0; i < kPropTypeCount; ++i)
        if (PropTypeName(static_cast<PropType>(i)) == name) {
            out = static_cast<PropType>(i);
            return true;
        }
    return false;
}

void PropShopItem::Awake() {
    if (!PropTypeFromName(propName, kind))
        engine::log::Writef("PropShopItem \"%s\": propName \"%s\" is no prop kind", gameObject().name.c_str(), propName.c_str());
    TitleText = economy_ui::Part<engine::ui::Text>(*this, "TitleText");
    numShowText = economy_ui::Part<engine::ui::Text>(*this, "HaveNumText");
    PropShow = economy_ui::Part<engine::ui::Image>(*this, "PropShow");
    HaveGotShow = economy_ui::Child(*this, "HaveGotShow");
    buyButton = gameObject().GetComponentInChildren<engine::ui::Button>(true);
    // The label is looked up below the button, so without a button buyText stays empty.
    if (buyButton) buyText = buyButton->gameObject().GetComponentInChildren<engine::ui::Text>(true);
    if (Information) informationText = Information->GetComponentInChildren<engine::ui::Text>(true);

    const bool chinese = economy_ui::IsChineseEdition();
    // The English entry is needed in both editions, because its name is part of the icon's sprite
    // name; the Chinese name would find no such picture.
    const PropsInformation::Entry english = PropsInformation::Split(PropsInformation::EngInformation(kind));
    if (engine::ui::Image* icon = PropShow.Get()) {
        icon->sprite = "Prop/" + std::string(english.name);
        icon->SetNativeSize();
    }
    const PropsInformation::Entry shown = chinese ? PropsInformation::Split(PropsInformation::ChineseInformation(kind)) : english;
    if (chinese) {
        if (HaveGotShow)
            if (auto* got = HaveGotShow->GetComponentInChildren<engine::ui::Text>(true)) got->fontSize = kChineseGotFontSize;
        if (engine::ui::Text* title = TitleText.Get()) title->fontSize = kChineseTitleFontSize;
    }
    // The price is in coins in the Chinese edition, in gems otherwise.
    economy_ui::SetShown(economy_ui::Child(*this, "BuyButton/GemIcon"), !chinese);
    economy_ui::SetShown(economy_ui::Child(*this, "BuyButton/CoinIcon"), chinese);
    economy_ui::SetText(TitleText.Get(), shown.name);
    economy_ui::SetText(informationText.Get(), shown.description);
    economy_ui::SetText(buyText.Get(), std::to_string(shown.price));
    // Kept for Buy, so the amount charged is the amount written on the button.
    costCoinNum = shown.price;
    economy_ui::OnClick(*this, buyButton.Get(), [this] { Buy(); });
}

void PropShopItem::OnEnable() { HaveNumShow(); }

bool PropShopItem::Buy() {
    // Money() holds the coins and Coin() holds the gems, as the two toasts below show.
    IntProperty& balance = economy_ui::IsChineseEdition() ? GameSetting::Money() : GameSetting::Coin();
    // A balance equal to the price is enough: 20 against a price of 20 goes through and leaves 0.
    if (balance.Value() < costCoinNum) {
        economy_ui::IsChineseEdition() ? ScreenToast::NotEnoughCoins() : ScreenToast::NotEnoughGems();
        return false;
    }
    // The price and the props land together: a crash can lose or double neither.
    engine::Preferences().WriteTogether([&] {
        balance.SetValue(balance.Value() - costCoinNum);
        PropsManager::Instance()->GetProp(kind, kUnitsPerPurchase);
    });
    engine::log::Writef("shop: %d %s for %d", kUnitsPerPurchase, propName.c_str(), costCoinNum);
    // Comes after the write, so the label reads the stock with the new units in it.
    HaveNumShow();
    return true;
}

void PropShopItem::HaveNumShow() { economy_ui::SetText(numShowText.Get(), std::to_string(PropsManager::PropNum(kind))); }

void PropShopItem::OnPointerClick(const engine::PointerEvent&) {
    engine::log::Writef("shop: tile %s pressed", gameObject().name.c_str());
    if (Information && Information->activeSelf()) Information->SetActive(false);
}
