#pragma once
// The shop tab: gem packs for real money, coins for gems, props for gems (coins in the
// Chinese edition, which sells only props), and three free rewards behind a rewarded video
// and a countdown: 5 gems, 200 coins and one random prop. Props are on sale from level 7, or
// earlier once the in-match prop tutorial has run.
#include <array>
#include <vector>

#include "match/characters/PropType.h"
#include "platform/core/Handle.h"
#include "ui/panels/BasePanel.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine
class PropShopItem;

class ShoppingUI : public BasePanel {
public:
    static constexpr int kFreeGems = 5;
    static constexpr int kFreeCoins = 200;
    static constexpr int kFirstLevelWithProps = 7;
    // Where `Content` stands with the props on sale (their section on top) and without them
    // (the gem section on top): the layout's own offsets. All three sections fit the screen,
    // so the shop does not scroll.
    static constexpr float kPropsShownY = 0.0f;
    static constexpr float kPropsHiddenY = -210.0f;

    struct CoinPack {
        int gems;
        int coins;
    };
    static constexpr std::array<CoinPack, 2> kCoinPacks = {{{20, 300}, {50, 800}}};

    // ---- editor values ----
    engine::Handle<engine::GameObject> Content;
    engine::Handle<engine::GameObject> luckyDraw;
    engine::Handle<engine::GameObject> temShowImage;

    // ---- parts and state ----
    engine::Handle<engine::GameObject> Gens, Coins, Props;
    std::array<PropShopItem*, kPropTypeCount> propShopDic{};
    std::vector<engine::ui::Button*> moneyButtons, coinButtons;
    bool isinit = false;

    void RandomPropGet();
    void PropGetAnim(PropType propName);
    // Spends `coin` gems for `money` coins when the gem balance covers it.
    bool TryBuyMoney(engine::GameObject* trans, int coin, int money);
    void BuyMoney(engine::GameObject* trans, int index);
    void UIAnim(engine::GameObject* trans);
    void ShowPanelWithLevel();

    void Awake() override;
    void OnEnter() override;
    void OnExit() override;
    void OnPause() override {}
    void OnResume() override {}

private:
    void SetUp();
    void WireGems();
    void WireCoins();
    void WireFreeReward(engine::ui::Button* button, const char* placement, std::function<void()> reward);
    void PlaceContent(float y);
};
