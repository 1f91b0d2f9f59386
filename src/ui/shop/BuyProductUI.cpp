/*
 * Switches a shop tile to its bought look, either at start from the stored flag or later when the
 * BuyCoin event carries this tile's index. Both ways end in SetIsBuy, which also stores the flag
 * for the next start. The no-ads badge is handled apart from that, by a subscription that hides it
 * when the value is 1.
 */
#include "ui/shop/BuyProductUI.h"

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/KeyCatalogue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/SDKInit.h"
#include "ui/economy/ScreenKit.h"

void BuyProductUI::Awake() {
    coinValue = economy_ui::Part<engine::ui::Text>(*this, "coinValue");
    money = economy_ui::Part<engine::ui::Text>(*this, "money");
    noads = economy_ui::Child(*this, "bgs/noads");
    bg2 = economy_ui::Part<engine::ui::Image>(*this, "bgs/bg2");
    if (bg2 && bg2->transform().childCount() > 0) bg2Text = &bg2->transform().GetChild(0)->gameObject();
    // The background and its label must be looked up before this, since SetIsBuy changes them.
    if (engine::Preferences().GetInt(PrefKeys::IsBuyKey.Key(IsBuyIndex), 0) == 1) SetIsBuy(IsBuyIndex);
    EventCenter::AddListener(GameEvents::BuyCoin, this, &BuyProductUI::SetIsBuy);
    listening_ = true;
    Own(SDKInit::NOADS().Property.Subscribe([this](const int& v) {
        if (v == 1) ClearADSImage();
    }));
}

void BuyProductUI::OnDestroy() {
    if (listening_) EventCenter::RemoveListener(GameEvents::BuyCoin, this, &BuyProductUI::SetIsBuy);
    listening_ = false;
}

void BuyProductUI::SetIsBuy(int index) {
    // BuyCoin reaches tiles of other packs too, so the index picks out the right one. The flag
    // makes a repeated event do nothing.
    if (index != IsBuyIndex || SetIsBuyBool) return;
    SetIsBuyBool = true;
    if (engine::ui::Image* image = bg2.Get(); image && !IsBuySprite.empty()) image->sprite = IsBuySprite;
    economy_ui::SetShown(bg2Text.Get(), false);
    engine::Preferences().SetInt(PrefKeys::IsBuyKey.Key(IsBuyIndex), 1);
}

void BuyProductUI::ClearADSImage() { economy_ui::SetShown(noads.Get(), false); }
