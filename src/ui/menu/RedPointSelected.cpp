/*
 * Decides when a tab button shows its red dot. The skins dot is lit by an event, while the upgrade
 * and lottery dots are worked out anew from the level, the coins and the stored day when the
 * menu's tab index changes. The two rules are static functions of a MenuState, so they depend on
 * nothing but the values passed in.
 */
#include "ui/menu/RedPointSelected.h"

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/Clock.h"
#include "foundation/settings/DateTimeText.h"
#include "foundation/settings/GameSetting.h"
#include "foundation/settings/KeyCatalogue.h"
#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "ui/common/CurrentLevel.h"
#include "ui/common/ScreenParts.h"
#include "ui/menu/SceneMainUI.h"

bool RedPointSelected::UpgradeDotShown(const MenuState& s) {
    // At level 4 with 200 coins the dot shows; with 199 coins, or at level 3, it does not.
    if (s.selectedTab == SceneMainUI::kUpgrade || s.coins < kUpgradeCoins) return false;
    return s.level > kUpgradeAboveLevel;
}

bool RedPointSelected::LotteryDotShown(const MenuState& s) {
    if (s.selectedTab == SceneMainUI::kLottery || s.level <= kLotteryAboveLevel) return false;
    // The days are compared as text for equality only, so a stored day later than today lights the
    // dot as well.
    return s.firstLotteryUse || s.lastWatchAdsDay != s.today;
}

void RedPointSelected::Start() {
    if (!redP) return;
    screen::SetShown(redP.Get(), false);
    button = gameObject().GetComponent<engine::ui::Button>();
    if (engine::ui::Button* b = button.Get()) {
        engine::Handle<engine::GameObject> dot = redP;
        Own(b->onClick.Subscribe([dot] { screen::SetShown(dot.Get(), false); }));
    }
    // listening_ records that the listener was added, so the destructor removes it only then.
    if (isSkin && !listening_) {
        listening_ = true;
        EventCenter::AddListener(GameEvents::SkinUpdate, this, &RedPointSelected::OnSkinUpdate);
    }
    // The menu sets its tab up first.
    if (isUpgrade || isLottery) Invoke(kObserveDelay, [this] { Observe(); });
}

RedPointSelected::~RedPointSelected() {
    if (listening_) EventCenter::RemoveListener(GameEvents::SkinUpdate, this, &RedPointSelected::OnSkinUpdate);
}

void RedPointSelected::OnSkinUpdate() { screen::SetShown(redP.Get(), true); }

void RedPointSelected::Observe() {
    if (SceneMainUI* menu = SceneMainUI::Instance()) Own(menu->index.Subscribe([this](int tab) { Refresh(tab); }));
}

void RedPointSelected::Refresh(int selectedTab) {
    engine::IPreferenceStore& prefs = engine::Preferences();
    // MenuState keeps string views, so both day strings are locals that live as long as the state.
    const std::string lastDay = prefs.GetString(PrefKeys::LastWatchAdsDay.name, PrefKeys::LastWatchAdsDay.defaultValue);
    const std::string today = FormatDate(LocalClock::Now());
    const MenuState state{selectedTab,
                          CurrentLevel(),
                          GameSetting::Money().Value(),
                          prefs.GetInt(PrefKeys::IsFirstUse.name, PrefKeys::IsFirstUse.defaultValue) == 1,
                          lastDay,
                          today};
    // If both flags are set, the upgrade rule alone decides.
    if (isUpgrade)
        screen::SetShown(redP.Get(), UpgradeDotShown(state));
    else if (isLottery)
        screen::SetShown(redP.Get(), LotteryDotShown(state));
}
