#pragma once
// The lottery tab: a chest the player opens once for free (the very first play, which pays
// the first lottery skin not owned), for a rewarded video (once a calendar day in the
// international edition) or for currency (10 gems, or 1000 coins in the Chinese edition).
#include <memory>

#include "foundation/properties/MyProperty.h"
#include "platform/core/Handle.h"
#include "ui/panels/BasePanel.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine
class LotteryChest;
class Lottery_OpenChest_UI;

class LotteryPanelUI : public BasePanel {
public:
    static constexpr int kGemPrice = 10;
    static constexpr int kCoinPrice = 1000;

    // ---- editor values ----
    engine::Handle<LotteryChest> ChestModel;
    engine::Handle<Lottery_OpenChest_UI> reveal;

    // ---- parts and state ----
    engine::Handle<engine::ui::Button> playFree, playAds, playCoin;
    std::unique_ptr<BoolProperty> IsFirstUse;
    std::unique_ptr<StringProperty> day;

    void OpenChest();
    void ResetChest(float speed);
    void PlayFree();
    void PlayAds();
    void PlayCoin();

    void Awake() override;
    void OnDestroy() override;
    void OnEnter() override;
    void OnExit() override;
    void OnPause() override {}
    void OnResume() override {}

private:
    void OnChestClosed();
    void RefreshAdsButton();
    void ShowChest();
    bool listening_ = false;
};
