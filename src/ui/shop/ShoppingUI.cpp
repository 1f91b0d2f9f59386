/*
 * Builds the shop tab once, then handles its purchases, free rewards and the flight of a won
 * prop's icon. SetUp finds the sections and fills the button lists and the table of tiles by kind,
 * which the later methods index. Coin purchases change both balances in one joint write, while gem
 * packs are handed to SDKInit. The free rewards share one path: click, rewarded video, reward,
 * countdown. Entering the tab runs SetUp if needed, then places the content by the player's level
 * in the international edition.
 */
#include "ui/shop/ShoppingUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/props/PropsInformation.h"
#include "combat/props/PropsManager.h"
#include "foundation/settings/GameSetting.h"
#include "foundation/settings/KeyCatalogue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/schedule/Tweens.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progression/upgrades/Model_Upgrade.h"
#include "services/SDKInit.h"
#include "ui/common/ScreenToast.h"
#include "ui/economy/ScreenKit.h"
#include "ui/lottery/CountdownUI.h"
#include "ui/shop/PropShopItem.h"

namespace {
// btn0 to btn4 are the packs and btn5 is the free reward.
constexpr int kGemButtons = 6;
// One more than kCoinPacks holds: the last button is the free reward, so a new pack needs this
// count raised too.
constexpr int kCoinButtons = 3;
constexpr float kFlyDelay = 0.3f;
constexpr float kFlySeconds = 1.0f;
// The most the icon moves in one step, in canvas pixels (0.2 of the phone canvas's units).
constexpr float kFlyStepPixels = 20.0f;
constexpr float kFlyStartScale = 2.0f;

int CurrentLevel() { return engine::Preferences().GetInt(PrefKeys::Level.name, PrefKeys::Level.defaultValue); }

engine::ui::Button* ButtonAt(const engine::Component& owner, engine::GameObject* section, const std::string& path) {
    engine::GameObject* o = economy_ui::Child(owner, section, path);
    return o ? o->GetComponent<engine::ui::Button>() : nullptr;
}

// One step of the prop icon towards its tile's icon, in the coordinates of its parent.
void FlyTowards(engine::GameObject* flying, PropShopItem* tile) {
    // Runs on every update of the flight, so both ends are checked each time; a missing one skips
    // the step.
    if (!flying || !tile || !tile->PropShow) return;
    engine::ui::RectTransform& rect = engine::ui::EnsureRect(*flying);
    engine::Transform* parent = flying->transform().parent();
    auto* parentRect = parent ? parent->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    const auto* target = tile->PropShow->gameObject().GetComponent<engine::ui::RectTransform>();
    if (!parentRect || !target) return;
    // Corners 0 and 2 lie opposite each other, so their average is the icon's centre: (100, 200)
    // and (180, 280) give (140, 240).
    const engine::Vector2* corners = target->ScreenCorners();
    const engine::Vector2 screen{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    engine::Vector2 goal;
    // The tile and the flying icon may have different parents, so the goal goes through screen
    // coordinates into the flying icon's parent. If that fails, the icon stays where it is for
    // this step.
    if (!parentRect->ScreenToLocal(screen, goal)) return;
    const engine::Vector2 from = rect.anchoredPosition;
    const engine::Vector2 step{goal.x - from.x, goal.y - from.y};
    const float length = std::sqrt(step.x * step.x + step.y * step.y);
    // A longer way is cut to 20 pixels in the same direction: from (0, 0) to (30, 40) the length
    // is 50, so the step ends at (12, 16). Within 20 the icon lands exactly on the goal, which
    // also keeps a length of 0 out of the division.
    rect.anchoredPosition = length <= kFlyStepPixels
                                ? goal
                                : engine::Vector2{from.x + step.x * kFlyStepPixels / length, from.y + step.y * kFlyStepPixels / length};
}

void StartCountdown(engine::ui::Button* button) {
    if (!button) return;
    // A disabled countdown is not started, which is how the Chinese edition's free prop goes
    // without one.
    if (auto* countdown = button->gameObject().GetComponent<CountdownUI>(); countdown && countdown->enabled()) countdown->OnClick();
}
}  // namespace

void ShoppingUI::Awake() { SetUp(); }

// Called from both Awake and OnEnter, whichever comes first. The flag keeps a second call from
// appending the buttons to the lists again and wiring their clicks twice.
void ShoppingUI::SetUp() {
    if (isinit) return;
    isinit = true;
    if (!Content) Content = economy_ui::Child(*this, "Content");
    Gens = economy_ui::Child(*this, Content.Get(), "Gems");
    Coins = economy_ui::Child(*this, Content.Get(), "Coins");
    Props = economy_ui::Child(*this, Content.Get(), "Props");
    const bool chinese = economy_ui::IsChineseEdition();
    // In the Chinese edition the two button lists stay empty, so code that indexes them has to
    // check the edition or the size first.
    if (chinese) {
        economy_ui::SetShown(Gens.Get(), false);
        economy_ui::SetShown(Coins.Get(), false);
    } else {
        WireGems();
        WireCoins();
    }
    if (Props) {
        std::vector<PropShopItem*> items;
        if (engine::GameObject* btns = economy_ui::Child(*this, Props.Get(), "btns")) btns->GetComponentsInChildren(items, true);
        // By the tile's own name: a tile's kind is set in its Awake, which may come after this.
        for (PropShopItem* item : items) {
            PropType kind;
            // A name that matches no kind is left out, and its `kind` is never read. Kinds without
            // a tile keep a null entry, which the readers test for; of two tiles with the same
            // name the later one stays.
            if (PropTypeFromName(item->propName, kind)) propShopDic[static_cast<std::size_t>(kind)] = item;
        }
    }
    if (luckyDraw) {
        auto* button = luckyDraw->GetComponent<engine::ui::Button>();
        WireFreeReward(button, "freeitem_shop", [this] { RandomPropGet(); });
        if (auto* countdown = luckyDraw->GetComponent<CountdownUI>(); countdown && chinese) countdown->SetEnabled(false);
    }
}

void ShoppingUI::WireGems() {
    // A button that is not found is stored as null rather than skipped, so positions keep matching
    // the btn numbers and back() is still btn5.
    for (int i = 0; i < kGemButtons; ++i) moneyButtons.push_back(ButtonAt(*this, Gens.Get(), "btns/btn" + std::to_string(i)));
    // Stops before the last button, which gives free gems. The index becomes the ShopProductNames
    // value directly, so the order of the buttons in the scene must follow that enum.
    for (int i = 0; i + 1 < kGemButtons; ++i) {
        engine::ui::Button* b = moneyButtons[static_cast<std::size_t>(i)];
        economy_ui::OnClick(*this, b, [this, b, i] {
            UIAnim(b ? &b->gameObject() : nullptr);
            SDKInit::Instance()->BuyProduct(static_cast<ShopProductNames>(i));
        });
    }
    WireFreeReward(moneyButtons.back(), "freegems_shop",
                   [] { GameSetting::Coin().SetValue(GameSetting::Coin().Value() + kFreeGems); });
}

void ShoppingUI::WireCoins() {
    for (int i = 0; i < kCoinButtons; ++i) coinButtons.push_back(ButtonAt(*this, Coins.Get(), "btns/btn" + std::to_string(i)));
    // Button and pack share an index: btn0 sells 300 coins for 20 gems, btn1 800 for 50.
    for (int i = 0; i < static_cast<int>(kCoinPacks.size()); ++i) {
        engine::ui::Button* b = coinButtons[static_cast<std::size_t>(i)];
        economy_ui::OnClick(*this, b, [this, b, i] { BuyMoney(b ? &b->gameObject() : nullptr, i); });
    }
    WireFreeReward(coinButtons.back(), "freegold_shop",
                   [] { GameSetting::Money().SetValue(GameSetting::Money().Value() + kFreeCoins); });
}

void ShoppingUI::WireFreeReward(engine::ui::Button* button, const char* placement, std::function<void()> reward) {
    // The click handler owns the reward function and copies it into each video's callback, so the
    // button can be used again.
    economy_ui::OnClick(*this, button, [this, button, placement, reward = std::move(reward)] {
        UIAnim(button ? &button->gameObject() : nullptr);
        // Nothing is granted on the click itself. The reward and the countdown both wait for this
        // callback, the reward first.
        economy_ui::ShowRewardedVideo(placement, [button, reward] {
            reward();
            StartCountdown(button);
        });
    });
}

// `coin` is the price in gems and `money` the coins gained, following the names in GameSetting.
// The button's punch plays before the balance is tested, so a refused purchase shows it too.
bool ShoppingUI::TryBuyMoney(engine::GameObject* trans, int coin, int money) {
    UIAnim(trans);
    if (GameSetting::Coin().Value() < coin) {
        ScreenToast::NotEnoughGems();
        return false;
    }
    // Spending and gaining are written as one, so the stored balances cannot show the gems gone
    // without the coins added.
    engine::Preferences().WriteTogether([&] {
        GameSetting::Coin().SetValue(GameSetting::Coin().Value() - coin);
        GameSetting::Money().SetValue(GameSetting::Money().Value() + money);
    });
    engine::log::Writef("shop: %d coins for %d gems", money, coin);
    return true;
}

void ShoppingUI::BuyMoney(engine::GameObject* trans, int index) {
    // Tested while still signed: -1 cast to size_t would become a huge index.
    if (index < 0 || index >= static_cast<int>(kCoinPacks.size())) return;
    const CoinPack& pack = kCoinPacks[static_cast<std::size_t>(index)];
    TryBuyMoney(trans, pack.gems, pack.coins);
}

void ShoppingUI::UIAnim(engine::GameObject* trans) { economy_ui::Punch(trans); }

void ShoppingUI::OnEnter() {
    SetUp();
    // The upgrade tab's character stage does not show behind the shop.
    if (auto* stage = world().FindObjectOfType<Model_Upgrade>()) stage->CloseAllModels();
    economy_ui::SetShown(temShowImage.Get(), false);
    Show();
    // The Chinese edition sells props at every level, so the level rule, which could hide them, is
    // skipped.
    if (!economy_ui::IsChineseEdition()) ShowPanelWithLevel();
}

void ShoppingUI::OnExit() {
    // Hides an icon still in flight. The tween is not stopped here; its completion hides the icon
    // once more, which changes nothing.
    economy_ui::SetShown(temShowImage.Get(), false);
    Hide();
}

void ShoppingUI::PlaceContent(float y) {
    if (Content) engine::ui::EnsureRect(*Content).anchoredPosition = {0, y};
}

// Either condition is enough: level 5 with the guide flag at 1 shows the props, level 6 without it
// hides them. Offset and visibility come from the same result, so the gem section moves up exactly
// when the props are hidden.
void ShoppingUI::ShowPanelWithLevel() {
    const bool propsOnSale = CurrentLevel() >= kFirstLevelWithProps ||
                             engine::Preferences().GetInt(PrefKeys::havePropGuide.name, 0) == 1;
    PlaceContent(propsOnSale ? kPropsShownY : kPropsHiddenY);
    economy_ui::SetShown(Props.Get(), propsOnSale);
}

void ShoppingUI::RandomPropGet() {
    const auto kind = static_cast<PropType>(world().random().Range(0, kPropTypeCount));
    // The prop is granted before the animation starts, so leaving the tab or lacking a tile cannot
    // cost the player the reward.
    PropsManager::Instance()->GetProp(kind, 1);
    engine::log::Writef("shop: free prop %s", std::string(PropTypeName(kind)).c_str());
    // The count is right at once; the flying icon only shows where it went.
    if (PropShopItem* tile = propShopDic[static_cast<std::size_t>(kind)]) tile->HaveNumShow();
    const std::string name(PropsInformation::Split(PropsInformation::Information(kind, economy_ui::IsChineseEdition())).name);
    ScreenToast::Say(economy_ui::IsChineseEdition() ? "免费获得：" + name + " x1" : "Free: " + name + " x1");
    PropGetAnim(kind);
}

// The icon flies from the middle of the screen into its tile, shrinking on the way.
void ShoppingUI::PropGetAnim(PropType propName) {
    PropShopItem* tile = propShopDic[static_cast<std::size_t>(propName)];
    engine::GameObject* image = temShowImage.Get();
    // Without the flying image or a tile there is nothing to animate, so at most the count is
    // refreshed.
    if (!image || !tile) {
        if (tile) tile->HaveNumShow();
        return;
    }
    if (auto* picture = image->GetComponent<engine::ui::Image>()) {
        // Borrowing the tile's own sprite makes the flying picture match its goal; the native size
        // is set afterwards because it depends on the sprite.
        if (tile->PropShow) picture->sprite = tile->PropShow->sprite;
        picture->SetNativeSize();
    }
    engine::Transform& t = image->transform();
    engine::ui::EnsureRect(*image).anchoredPosition = {0, 0};
    t.SetLocalScale({kFlyStartScale, kFlyStartScale, 1});
    image->SetActive(true);
    // Puts the props section on top, where the target tile stands when props are on sale.
    PlaceContent(kPropsShownY);
    // The tween outlives this call, so its callbacks hold handles and test them rather than keep
    // raw pointers.
    engine::Handle<PropShopItem> target(tile);
    engine::Handle<engine::GameObject> flying(image);
    // The tween itself changes only the scale, from 2 to 1 in one second after the delay. The
    // position moves in OnUpdate, at most 20 pixels a call, so 60 updates cover up to 1200 pixels.
    engine::DoScale(t, {1, 1, 1}, kFlySeconds)
        .SetDelay(kFlyDelay)
        .OnUpdate([flying, target] { FlyTowards(flying.Get(), target.Get()); })
        .OnComplete([flying, target] {
            economy_ui::SetShown(flying.Get(), false);
            if (target) target->HaveNumShow();
        });
}
