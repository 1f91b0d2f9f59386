/*
 * Publishes the economy screens, their rows and small helpers under the names their templates use.
 * The work is one pass over the shared registry, with each chain of Field calls listing the
 * members that data may set for that type. Members left out are filled by the components
 * themselves, as the achievement row does in Awake.
 */
#include "ui/economy/RegisterEconomyScreens.h"

#include "platform/data/ComponentTypes.h"
#include "progression/achievements/AchievementSystem.h"
#include "ui/achievements/AchievementItem.h"
#include "ui/achievements/AchievementUI.h"
#include "ui/economy/BalanceText.h"
#include "ui/economy/FitToParentWidth.h"
#include "ui/lottery/CountdownUI.h"
#include "ui/lottery/LotteryChest.h"
#include "ui/lottery/LotteryPanelUI.h"
#include "ui/lottery/Lottery_OpenChest_UI.h"
#include "ui/shop/BuyProductUI.h"
#include "ui/shop/PropShopItem.h"
#include "ui/shop/RightUpBuyBtnUI.h"
#include "ui/shop/ShoppingUI.h"
#include "ui/shop/insufficientUI.h"

void RegisterEconomyScreens() {
    auto& types = engine::ComponentTypes::Get();
    types.Register<ShoppingUI>("ShoppingUI")
        .Field("Content", &ShoppingUI::Content)
        .Field("luckyDraw", &ShoppingUI::luckyDraw)
        .Field("temShowImage", &ShoppingUI::temShowImage);
    types.Register<PropShopItem>("PropShopItem")
        .Field("propName", &PropShopItem::propName)
        .Field("Information", &PropShopItem::Information);
    types.Register<BuyProductUI>("BuyProductUI")
        .Field("IsBuyIndex", &BuyProductUI::IsBuyIndex)
        .Field("IsBuySprite", &BuyProductUI::IsBuySprite);
    // No fields are offered for this type or the next one, so templates can only name them.
    types.Register<insufficientUI>("insufficientUI");
    types.Register<RightUpBuyBtnUI>("RightUpBuyBtnUI");
    types.Register<CountdownUI>("CountdownUI")
        .Field("_Str", &CountdownUI::_Str)
        .Field("SendNotification", &CountdownUI::SendNotification)
        .Field("AddMinutes", &CountdownUI::AddMinutes);
    types.Register<LotteryPanelUI>("LotteryPanelUI");
    types.Register<LotteryChest>("LotteryChest");
    types.Register<Lottery_OpenChest_UI>("Lottery_OpenChest_UI")
        .Field("NeedTime", &Lottery_OpenChest_UI::NeedTime)
        .Field("slotWidth", &Lottery_OpenChest_UI::slotWidth)
        .Field("slotSpacing", &Lottery_OpenChest_UI::slotSpacing);
    // content may be left unset in the data, because AchievementUI::Awake then looks for a child
    // named "Content".
    types.Register<AchievementUI>("AchievementUI").Field("content", &AchievementUI::content);
    // The row finds its parts by path, and SortAchievement sets its achievement, so there is
    // nothing to fill in from data.
    types.Register<AchievementItem>("AchievementItem");
    types.Register<AchievementSystem>("AchievementSystem");
    types.Register<FitToParentWidth>("FitToParentWidth");
    // Left out, currency stays "Money". A value other than "Money" or "Coin" is logged in Awake
    // and the text does not follow a balance.
    types.Register<BalanceText>("BalanceText").Field("currency", &BalanceText::currency);
}
