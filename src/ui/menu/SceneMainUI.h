#pragma once
// The main menu: a bottom bar of five tabs (shop, skins, play, upgrade, lottery), the coin
// counter and the settings button, over the tab's own screen. It is shown when the game
// starts and after each match, and hidden while a match is played. It keeps itself across
// scene loads; the tab screens are panels of the panel catalogue, entered and left here.
//
// Tabs take input by level: shop and upgrade above level 3, skins and lottery above level 6
// (in the Chinese edition the shop also once the prop guide has been shown).
#include "foundation/match_state/MatchState.h"
#include <array>

#include "platform/core/Handle.h"
#include "platform/reactive/Observable.h"
#include "ui/panels/BasePanel.h"

namespace engine::ui {
class Button;
class RectTransform;
class Text;
}  // namespace engine::ui

class SceneMainUI : public engine::Component {
public:
    static constexpr int kTabCount = 5;
    enum Tab { kShop = 0, kSkins = 1, kPlay = 2, kUpgrade = 3, kLottery = 4 };
    // The template the window makes the menu from.
    static constexpr const char* kTemplate = "ui/MainMenu";
    // The panel catalogue's names of the tab screens, in tab order.
    static constexpr std::array<const char*, kTabCount> kTabPanels{"ShoppingUI", "SkinShopUI", "PlayUI", "UpgradeUI",
                                                                   "LotteryPanelUI"};

    // The menu is shown; the in-match tap and the play button test it.
    static inline bool& IsShow = MatchState::Current().menuShown;  // in the one MatchState
    // The menu of the current world, when there is one.
    static SceneMainUI* Instance();
    // After a match: shows the menu on `tab`; with `shopHint`, on the shop instead when the
    // prop guide asked for it (the hint is then used up).
    static void ShowOnTab(int tab, bool shopHint);

    // Selected tab; -1 none. Setting it shows that tab.
    engine::ReactiveProperty<int> index{kPlay};
    // Tab whose screen is shown; -1 none.
    int NowIndex = -1;

    void Show();
    void Hide();
    void ChangeIndex(int tab);
    void ShowPanel(int tab);
    void SetDownActive(bool flag);
    void AddMoney(int value);
    void AddCoin(int value);
    // The tab's screen (spawned on first use); nullptr when it cannot be made.
    BasePanel* TabPanel(int tab);
    // The tab button takes input at the current level (a locked one says when it opens).
    bool TabTakesInput(int tab) const;
    // The first level at which the tab opens.
    static int FirstLevelOf(int tab);

    void Start() override;
    // Leaves the event bus (also when its world ends without destroying it first).
    ~SceneMainUI() override;

private:
    void InitUI();
    void MoneyAndCoinInit();
    void SelectTab(int tab);
    void RefreshTabInput();

    bool isInit = false;
    std::array<engine::Handle<engine::ui::Button>, kTabCount> buttons_;
    std::array<engine::Handle<engine::GameObject>, kTabCount> captions_;
    std::array<float, kTabCount> buttonsBeginSize_{};
    std::array<float, kTabCount> buttonsBeginAlpha_{1, 1, 1, 1, 1};
    engine::Handle<engine::GameObject> downImage_, downText_, downBG_, rightUp_, setting_;
    engine::Handle<engine::ui::RectTransform> highlight_;
    engine::Handle<engine::ui::Text> money_text, coin_text;
    engine::Handle<engine::GameObject> shopChineseBtn_;
};
