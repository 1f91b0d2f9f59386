/*
 * Drives the main menu's tab bar, its counters and the panel behind each tab. A click goes through
 * SelectTab into the observable `index`, whose subscription runs ChangeIndex for the animation and
 * then ShowPanel, which enters one panel and exits the others. InitUI must finish before that
 * subscription is useful, so Show calls it first. Hide exits the panels and sets `index` to -1, so
 * a later choice counts as new. The object persists across scene loads.
 */
#include "ui/menu/SceneMainUI.h"

#include <string>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/GameSetting.h"
#include "foundation/settings/KeyCatalogue.h"
#include "platform/core/World.h"
#include "platform/schedule/Tweens.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "progression/levels/LevelSetting.h"
#include "ui/common/CurrentLevel.h"
#include "ui/common/Edition.h"
#include "ui/common/ScreenToast.h"
#include "ui/common/ScreenParts.h"
#include "ui/panels/UIPanelManager.h"
#include "ui/services/AdRequests.h"

namespace {
// Both path lists are indexed by tab number, as is kTabPanels, so reordering one means reordering
// the others.
constexpr std::array<const char*, SceneMainUI::kTabCount> kButtonPaths{
    "DownImage/shopBtn", "DownImage/SkinBtn", "DownImage/playBtn", "DownImage/upgradeBtn", "DownImage/lotteryBtn"};
constexpr std::array<const char*, SceneMainUI::kTabCount> kCaptionPaths{
    "DownText/shopText", "DownText/skinText", "DownText/playText", "DownText/upgradeText", "DownText/lotteryText"};
// The highlight behind the selected tab sits this far apart per tab (tab 2 at the centre).
constexpr float kTabSpacing = 215;
// An absolute scale, not a factor on the size the button started with.
constexpr float kSelectedScale = 0.9f;
constexpr float kSelectSeconds = 0.25f;
constexpr float kCaptionShrinkSeconds = 0.1f;
// Above these levels the tabs take input.
constexpr int kShopAndUpgradeFromAbove = 3;
constexpr int kSkinsAndLotteryFromAbove = 6;
constexpr float kLockedAlpha = 0.45f;
}  // namespace

SceneMainUI* SceneMainUI::Instance() {
    return engine::World::HasCurrent() ? engine::World::Current().FindObjectOfType<SceneMainUI>() : nullptr;
}

void SceneMainUI::ShowOnTab(int tab, bool shopHint) {
    SceneMainUI* menu = Instance();
    if (!menu) return;
    menu->Show();
    menu->index.SetValue(tab);
    // The requested tab is set first and the shop then replaces it. The flag is cleared before the
    // switch, so one hint opens the shop once.
    if (shopHint && GameSetting::TurnPropShopPanel) {
        GameSetting::TurnPropShopPanel = false;
        menu->index.SetValue(kShop);
    }
}

void SceneMainUI::Start() {
    world().MarkPersistent(&gameObject());
    InitUI();
    Show();
}

SceneMainUI::~SceneMainUI() {
    // EventCenter was given a raw `this`, so the listeners have to go before the object does.
    EventCenter::RemoveListener(GameEvents::AddMoney, this, &SceneMainUI::AddMoney);
    EventCenter::RemoveListener(GameEvents::AddCoin, this, &SceneMainUI::AddCoin);
}

void SceneMainUI::InitUI() {
    // ShowOnTab can reach this through Show before Start has run; the flag keeps buttons and
    // listeners from being wired twice.
    if (isInit) return;
    isInit = true;
    MoneyAndCoinInit();
    screen::WireButton(*this, "Setting", [this] {
        screen::Punch(screen::Child(*this, "Setting"));
        if (BasePanel* settings = UIPanelManager::Instance().GetPanel(UIPanelType::Setting)) settings->OnEnter();
    });
    downImage_ = screen::Child(*this, "DownImage");
    rightUp_ = screen::Child(*this, "rightUp");
    setting_ = screen::Child(*this, "Setting");
    downText_ = screen::Child(*this, "DownText");
    downBG_ = screen::Child(*this, "DownBG");
    highlight_ = screen::Part<engine::ui::RectTransform>(*this, "DownBG/BG1");
    shopChineseBtn_ = transform().Find("shopChineseBtn") ? &transform().Find("shopChineseBtn")->gameObject() : nullptr;
    for (int tab = 0; tab < kTabCount; ++tab) {
        buttons_[tab] = screen::WireButton(*this, kButtonPaths[tab], [this, tab] { SelectTab(tab); });
        if (engine::ui::Button* b = buttons_[tab].Get()) {
            // Size and alpha are recorded before anything scales or fades the button. ChangeIndex
            // and RefreshTabInput both return to these values, so reading them later would take a
            // changed look for the original.
            buttonsBeginSize_[tab] = b->transform().localScale().x;
            if (auto* look = b->gameObject().GetComponent<engine::ui::Image>()) buttonsBeginAlpha_[tab] = look->color.a;
        }
        captions_[tab] = screen::Child(*this, kCaptionPaths[tab]);
        screen::SetScale(captions_[tab].Get(), 0);
    }
    // Subscribed after the loop because ChangeIndex reads the buttons, captions and sizes gathered
    // there.
    Own(index.Subscribe([this](int tab) { ChangeIndex(tab); }));
    Own(LevelSetting::Level().Property.Subscribe([this](int) {
        // A hidden menu can skip this, since Show refreshes the tabs through SetDownActive.
        if (IsShow) RefreshTabInput();
    }));
}

void SceneMainUI::MoneyAndCoinInit() {
    money_text = screen::Part<engine::ui::Text>(*this, "rightUp/money/moneyText");
    coin_text = screen::Part<engine::ui::Text>(*this, "rightUp/coin/coinText");
    Own(GameSetting::Money().Property.Subscribe([this](int v) {
        if (engine::ui::Text* t = money_text.Get()) t->text = std::to_string(v);
    }));
    EventCenter::AddListener(GameEvents::AddMoney, this, &SceneMainUI::AddMoney);
    if (IsChineseEdition()) {
        // One counter: the coins take the gems' place.
        engine::GameObject* coin = screen::Child(*this, "rightUp/coin");
        engine::GameObject* money = screen::Child(*this, "rightUp/money");
        auto* coinRect = coin ? coin->GetComponent<engine::ui::RectTransform>() : nullptr;
        auto* moneyRect = money ? money->GetComponent<engine::ui::RectTransform>() : nullptr;
        // The money counter moves to the coin counter's position before the coin counter is
        // hidden. The return below also leaves out the Coin subscription and the AddCoin listener.
        if (coinRect && moneyRect) moneyRect->anchoredPosition = coinRect->anchoredPosition;
        screen::SetShown(coin, false);
        return;
    }
    Own(GameSetting::Coin().Property.Subscribe([this](int v) {
        if (engine::ui::Text* t = coin_text.Get()) t->text = std::to_string(v);
    }));
    EventCenter::AddListener(GameEvents::AddCoin, this, &SceneMainUI::AddCoin);
}

// Writing through SetValue is what redraws the counter, by way of the subscription made in
// MoneyAndCoinInit.
void SceneMainUI::AddMoney(int value) { GameSetting::Money().SetValue(GameSetting::Money().Value() + value); }
void SceneMainUI::AddCoin(int value) { GameSetting::Coin().SetValue(GameSetting::Coin().Value() + value); }

void SceneMainUI::SelectTab(int tab) {
    // A locked tab says when it opens instead of doing nothing.
    if (!TabTakesInput(tab)) return ScreenToast::UnlocksAtLevel(FirstLevelOf(tab));
    // The same tab again replays its button's animation without entering its screen again.
    if (index.Value() == tab)
        ChangeIndex(tab);
    else
        index.SetValue(tab);
}

void SceneMainUI::ChangeIndex(int tab) {
    if (tab < 0 || tab >= kTabCount) {
        // Hide's -1 is stored, so the next tab chosen differs from NowIndex and ShowPanel enters
        // its panel. A number past the last tab leaves NowIndex alone. Neither touches the buttons
        // or the highlight.
        NowIndex = tab < 0 ? tab : NowIndex;
        return;
    }
    for (int i = 0; i < kTabCount; ++i) {
        engine::ui::Button* button = buttons_[i].Get();
        engine::GameObject* caption = captions_[i].Get();
        // Running tweens are stopped first; otherwise, on a quick change of tab, an old one and a
        // new one would pull the same scale towards different sizes.
        if (button) engine::KillTweensOf(button->gameObject().Id());
        if (caption) engine::KillTweensOf(caption->Id());
        const bool selected = i == tab;
        const float size = selected ? kSelectedScale : buttonsBeginSize_[i];
        if (button) engine::DoScale(button->transform(), {size, size, 1}, kSelectSeconds);
        if (caption)
            engine::DoScale(caption->transform(), selected ? engine::Vector3{1, 1, 1} : engine::Vector3{0, 0, 1},
                            selected ? kSelectSeconds : kCaptionShrinkSeconds);
    }
    // The highlight jumps without a tween: tab 0 gives (2 - 0) * -215 = -430, tab 2 gives 0 and
    // tab 4 gives 430.
    if (engine::ui::RectTransform* bg = highlight_.Get())
        bg->anchoredPosition = {(2 - tab) * -kTabSpacing, bg->anchoredPosition.y};
    ShowPanel(tab);
}

BasePanel* SceneMainUI::TabPanel(int tab) {
    if (tab < 0 || tab >= kTabCount) return nullptr;
    return UIPanelManager::Instance().GetPanel(kTabPanels[tab]);
}

void SceneMainUI::ShowPanel(int tab) {
    // Choosing the open tab again stops here, which is why SelectTab can replay the animation
    // without a second OnEnter.
    if (tab == NowIndex) return;
    NowIndex = tab;
    for (int i = 0; i < kTabCount; ++i) {
        BasePanel* panel = TabPanel(i);
        if (!panel) continue;
        // Panels before the chosen one exit ahead of its OnEnter, those after it exit later.
        // OnExit also reaches panels that were never entered, so each has to cope with that.
        if (i == tab)
            panel->OnEnter();
        else
            panel->OnExit();
    }
}

bool SceneMainUI::TabTakesInput(int tab) const {
    const int level = CurrentLevel();
    switch (tab) {
        case kShop:
            // In the Chinese edition the shop opens with the later group, above level 6, or
            // earlier once havePropGuide is stored as 1.
            if (IsChineseEdition())
                return level > kSkinsAndLotteryFromAbove ||
                       engine::Preferences().GetInt(PrefKeys::havePropGuide.name, 0) == 1;
            return level > kShopAndUpgradeFromAbove;
        case kUpgrade: return level > kShopAndUpgradeFromAbove;
        case kSkins:
        case kLottery: return level > kSkinsAndLotteryFromAbove;
        default: return true;
    }
}

int SceneMainUI::FirstLevelOf(int tab) {
    // Must agree with TabTakesInput: skins give 6 + 1 = 7, upgrades 3 + 1 = 4. The havePropGuide
    // exception is not needed, because a shop opened that way is not locked and SelectTab does not
    // ask.
    const bool late = tab == kSkins || tab == kLottery || (tab == kShop && IsChineseEdition());
    return (late ? kSkinsAndLotteryFromAbove : kShopAndUpgradeFromAbove) + 1;
}

// A locked tab still takes the click (to say when it opens); it is drawn faded.
void SceneMainUI::RefreshTabInput() {
    for (int tab = 0; tab < kTabCount; ++tab) {
        engine::ui::Button* b = buttons_[tab].Get();
        auto* look = b ? b->gameObject().GetComponent<engine::ui::Image>() : nullptr;
        // Computed from the recorded alpha, not the current one, so repeated refreshes do not fade
        // a locked tab further: 1 becomes 0.45 and stays there.
        if (look) look->color.a = TabTakesInput(tab) ? buttonsBeginAlpha_[tab] : buttonsBeginAlpha_[tab] * kLockedAlpha;
    }
}

void SceneMainUI::Show() {
    IsShow = true;
    HideBanner();
    InitUI();
    SetDownActive(true);
}

void SceneMainUI::SetDownActive(bool flag) {
    // The counters and the settings button give the top corners to the HUD during play.
    screen::SetShown(rightUp_.Get(), flag);
    screen::SetShown(setting_.Get(), flag);
    screen::SetShown(downImage_.Get(), flag);
    screen::SetShown(downText_.Get(), flag);
    // Shown whatever the flag says, so Hide has to switch it off after calling this.
    screen::SetShown(downBG_.Get(), true);
    if (flag) RefreshTabInput();
}

void SceneMainUI::Hide() {
    IsShow = false;
    SetDownActive(false);
    for (int tab = 0; tab < kTabCount; ++tab)
        if (BasePanel* panel = TabPanel(tab)) panel->OnExit();
    // The panels are already closed by the loop above, as ChangeIndex does not touch them for -1.
    // The reset makes reopening the menu on the same tab a real change of `index`.
    index.SetValue(-1);
    screen::SetShown(downBG_.Get(), false);
    screen::SetShown(shopChineseBtn_.Get(), false);
}
