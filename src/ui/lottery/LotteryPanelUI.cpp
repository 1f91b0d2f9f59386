/*
 * Offers the lottery chest in three ways, free, for a video or for currency, and hands each spin
 * to the reveal, which draws the prize and takes any payment. Awake finds the buttons and
 * subscribes to two stored values, the first-use flag and the day of the last video; these decide
 * which buttons show, so PlayFree and PlayAds write the values and leave the showing to the
 * subscriptions. The chest model is rewound and played when a spin starts, and held closed again
 * when the tab opens or the reveal's close event arrives.
 */
#include "ui/lottery/LotteryPanelUI.h"

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/Clock.h"
#include "foundation/settings/DateTimeText.h"
#include "foundation/settings/GameSetting.h"
#include "foundation/settings/KeyCatalogue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/lottery/LotteryPrize.h"
#include "progression/upgrades/Model_Upgrade.h"
#include "ui/common/ScreenToast.h"
#include "ui/economy/ScreenKit.h"
#include "ui/lottery/LotteryChest.h"
#include "ui/lottery/Lottery_OpenChest_UI.h"

namespace {
std::string Today() { return FormatDate(LocalClock::Now()); }
}  // namespace

void LotteryPanelUI::Awake() {
    // A spin a previous run paid for and never collected is paid out first.
    CollectLeftoverPrize();
    playFree = economy_ui::Part<engine::ui::Button>(*this, "PlayFree");
    playAds = economy_ui::Part<engine::ui::Button>(*this, "PlayAds");
    playCoin = economy_ui::Part<engine::ui::Button>(*this, "PlayCoin");
    if (!ChestModel) ChestModel = gameObject().GetComponentInChildren<LotteryChest>(true);
    if (!reveal) reveal = gameObject().GetComponentInChildren<Lottery_OpenChest_UI>(true);

    IsFirstUse = std::make_unique<BoolProperty>(std::string(PrefKeys::IsFirstUse.name), PrefKeys::IsFirstUse.defaultValue != 0);
    Own(IsFirstUse->Property.Subscribe([this](const bool& first) {
        economy_ui::SetShown(playFree.Get(), first);
        economy_ui::SetShown(playAds.Get(), !first);
        // Must come last: the line above may just have shown the video button again although
        // today's video is used up.
        RefreshAdsButton();
    }));
    day = std::make_unique<StringProperty>(std::string(PrefKeys::LastWatchAdsDay.name), std::string(PrefKeys::LastWatchAdsDay.defaultValue));
    Own(day->Property.Subscribe([this](const std::string&) { RefreshAdsButton(); }));
    if (economy_ui::IsChineseEdition() && playCoin) {
        // The Chinese edition's chest costs coins: the price shows the coin, never a gem.
        economy_ui::SetText(economy_ui::Part<engine::ui::Text>(*this, "PlayCoin/Text (1)"), "x" + std::to_string(kCoinPrice));
        if (auto* icon = economy_ui::Part<engine::ui::Image>(*this, "PlayCoin/Icon")) {
            icon->sprite = "Icon/Coin";
            icon->color = engine::Color::White();  // the gem's blue tint would turn the coin green
        }
    }

    economy_ui::OnClick(*this, playFree.Get(), [this] { PlayFree(); });
    economy_ui::OnClick(*this, playAds.Get(), [this] { PlayAds(); });
    economy_ui::OnClick(*this, playCoin.Get(), [this] { PlayCoin(); });
    EventCenter::AddListener(GameEvents::CloseOpenChestUI, this, &LotteryPanelUI::OnChestClosed);
    listening_ = true;
}

void LotteryPanelUI::OnDestroy() {
    if (listening_) EventCenter::RemoveListener(GameEvents::CloseOpenChestUI, this, &LotteryPanelUI::OnChestClosed);
    listening_ = false;
}

// The video play is once a calendar day in the international edition: once used today, its
// button goes and the currency play moves to the middle.
void LotteryPanelUI::RefreshAdsButton() {
    if (!day || economy_ui::IsChineseEdition()) return;
    // A hidden video button also ends it here, so while the free play is pending the currency
    // button keeps its place.
    if (day->Value() != Today() || !playAds || !playAds->gameObject().activeSelf()) return;
    playAds->gameObject().SetActive(false);
    if (playCoin) engine::ui::EnsureRect(playCoin->gameObject()).anchoredPosition.x = 0;
}

void LotteryPanelUI::OnChestClosed() { ResetChest(0); }

void LotteryPanelUI::ResetChest(float speed) {
    // The trigger rewinds the chest, then the speed decides what follows: 1 plays the opening, 0
    // keeps it closed.
    if (LotteryChest* chest = ChestModel.Get()) {
        chest->SetTrigger("RePlay");
        chest->SetFloat("Speed", speed);
    }
}

void LotteryPanelUI::ShowChest() {
    if (ChestModel) ChestModel->gameObject().SetActive(true);
    ResetChest(1);
}

void LotteryPanelUI::OnEnter() {
    Show();
    // The roster's models do not show behind the chest.
    if (auto* stage = world().FindObjectOfType<Model_Upgrade>()) stage->CloseAllModels();
    if (ChestModel) ChestModel->gameObject().SetActive(true);
    ResetChest(0);
}

void LotteryPanelUI::OnExit() {
    Hide();
    if (ChestModel) ChestModel->gameObject().SetActive(false);
}

void LotteryPanelUI::OpenChest() {
    if (!reveal) return;
    ShowChest();
    reveal->OnEnter(false);
}

void LotteryPanelUI::PlayFree() {
    if (!reveal || !IsFirstUse || !IsFirstUse->Value()) return;
    economy_ui::Punch(playFree ? &playFree->gameObject() : nullptr);
    ShowChest();
    // The free play is used up in the same write that keeps its prize.
    engine::Preferences().WriteTogether([this] {
        // `OnEnter` returns false when the spin did not start, and the free play then stays
        // available.
        if (reveal->OnEnter(true)) IsFirstUse->SetValue(false);
    });
}

void LotteryPanelUI::PlayAds() {
    economy_ui::ShowRewardedVideo("Lottery_Free", [this] {
        // Prize and day go into one write, so a stop between them cannot keep the prize yet leave
        // today's video unused. The date is read when the reward arrives: a video begun at 23:59
        // and finished at 00:01 uses up the new day.
        engine::Preferences().WriteTogether([this] {
            OpenChest();
            if (day) day->SetValue(Today());
        });
    });
}

void LotteryPanelUI::PlayCoin() {
    economy_ui::Punch(playCoin ? &playCoin->gameObject() : nullptr);
    if (!reveal) return;
    const bool chinese = economy_ui::IsChineseEdition();
    // Mind the names: `Money` holds the coins and `Coin` holds the gems, as the prices and toasts
    // below show.
    IntProperty& balance = chinese ? GameSetting::Money() : GameSetting::Coin();
    const int price = chinese ? kCoinPrice : kGemPrice;
    // Checked before the chest moves, so a short balance leaves it still. Exactly the price is
    // enough: 10 gems buy a spin, 9 do not.
    if (balance.Value() < price) return chinese ? ScreenToast::NotEnoughCoins() : ScreenToast::NotEnoughGems();
    ShowChest();
    // The reveal takes the price itself, so nothing is deducted here; doing both would charge
    // twice.
    reveal->OnEnter(false, &balance, price);
}
