#pragma once
// A red notification dot on a tab of the main menu's bar. The skins dot lights on
// "SkinUpdate"; the upgrade dot shows above level 3 while 200 coins or more could buy an
// upgrade and the upgrade tab is not open; the lottery dot shows above level 6 while a play is
// free (the first one, or the day's advertisement play not used yet) and the lottery tab is
// not open. A click on the tab hides its dot.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

class RedPointSelected : public engine::Component {
public:
    static constexpr int kUpgradeCoins = 200;
    static constexpr int kUpgradeAboveLevel = 3;
    static constexpr int kLotteryAboveLevel = 6;
    static constexpr float kObserveDelay = 0.1f;

    // ---- editor values ----
    engine::Handle<engine::GameObject> redP;  // the dot
    bool isSkin = false, isUpgrade = false, isLottery = false;

    // ---- state ----
    engine::Handle<engine::ui::Button> button;  // the tab's button on this object

    struct MenuState {
        int selectedTab;
        int level;
        int coins;
        bool firstLotteryUse;
        std::string_view lastWatchAdsDay;
        std::string_view today;
    };
    static bool UpgradeDotShown(const MenuState& s);
    static bool LotteryDotShown(const MenuState& s);

    void Start() override;
    ~RedPointSelected() override;

private:
    void Observe();
    void Refresh(int selectedTab);
    void OnSkinUpdate();
    bool listening_ = false;
};
