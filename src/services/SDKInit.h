#pragma once
// The one place the game talks to the outside services: ads (banner, interstitial, rewarded
// video, splash), analytics and purchases. It keeps the ad policy (30 s between
// interstitials, the no-ads flag, the debug mode that bypasses ads, retries of failed loads
// with growing waits), grants what a finished rewarded video was asked for, counts play days
// for the daily and retention reports, and pays out the gem packs (double the first time).
// A persistent singleton that lives for the whole run; its settings come from the services'
// settings file, installed with SetSettings before the first scene loads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/properties/MyProperty.h"
#include "foundation/singleton/Singleton.h"
#include "foundation/timers/MyTimer.h"
#include "platform/reactive/Observable.h"
#include "platform/services/Ads.h"
#include "platform/services/Purchases.h"
#include "services/AnalyticsLevelReport.h"
#include "services/MatchResultReport.h"
#include "services/RewardType.h"
#include "services/ServiceSettings.h"

class SDKInit : public Singleton<SDKInit> {
public:
    static constexpr float kInterstitialPause = 30.0f;
    static constexpr int kLongestRetryExponent = 6;  // waits of 2, 4, ... 64 s

    // ---- state ----
    int TodayDate = 0;   // day of the year, 1 to 366
    int SaveDate = -1;   // "PlayDate" as read at start-up
    int StartDate = 0;   // "StartDate"
    int playDays = -1;   // distinct days played; the first day is 0
    int retryAttempt = 0;   // failed interstitial loads in a row
    int retryAttempt2 = 0;  // failed rewarded-video loads (never reset)
    MyTimer InterstitialCD{kInterstitialPause};
    std::string interstitialMsg;
    std::string rewardStr;  // placement of the last rewarded video shown
    std::vector<MyStoreProducts> Products;

    // What the next finished rewarded video grants; set by the requester before asking.
    static inline RewardType rewardType = RewardType::Null;
    static inline int value = 0;
    static inline RewardCallback rewardCallback;
    static inline bool IsDebug = false;
    static engine::ReactiveProperty<bool>& isGDPR();
    // 1 = no interstitials ever again ("NotADS"); made on first use.
    static IntProperty& NOADS();
    static bool IsInStation() { return false; }
    // The experiment switches.
    static engine::ReactiveProperty<float>& Choose_Camp();
    static engine::ReactiveProperty<float>& Match_Feature();
    static float KillerEffectAB();
    static const std::string& GroupStr();

    // The settings used by every SDKInit from now on, and the switches they set.
    static void SetSettings(ServiceSettings settings);
    static const ServiceSettings& Settings();

    // ---- called by the screens ----
    void ShowInterstitial(std::string_view msg);
    bool RewardedAdsIsReady() const;
    void ShowRewardedAds(std::string_view msg);
    // A rewarded video for a screen: `done(true)` once it has been watched and `kind` granted
    // (`Function`: `done` is the reward; `Revive`: the revive, then `done`), `done(false)` when
    // none is ready or the player closes it early.
    void ShowRewardedVideo(std::string_view placement, std::function<void(bool granted)> done,
                           RewardType kind = RewardType::Function);
    void ShowBanner();
    void HideBanner();
    void BuyProduct(ShopProductNames shop);
    // Restores earlier purchases: any found removes the interstitials for good.
    void RestorePurchases();
    static void LogAchievedLevelEvent(std::string_view level);
    // Grants `kind` as a finished rewarded video does (also the debug mode's instant grant).
    void GetRewardFunction(RewardType kind);
    // The application gains (true) or loses the focus: the global time scale follows.
    void OnApplicationFocus(bool focus);

    // Where a revive reaches the in-match screens, which the services cannot see: the HUD
    // installs it to show its content again.
    static inline std::function<void()> onReviveShowHud;

    // Ends the run-wide state (tests between runs).
    static void ResetForTests();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartAnalytics();
    void CountPlayDays();
    void SendRetentionEvents(int hour);
    void InitializeAds();
    void InitializePurchases();
    void SendOncePerDay(std::string_view dayKey, std::string_view event, std::string_view prefix);
    void OnAdLoaded(engine::AdKind kind);
    void OnAdFailed(engine::AdKind kind, std::string_view error);
    void OnAdShown(engine::AdKind kind, std::string_view description);
    void OnAdClosed(engine::AdKind kind);
    void RetryLoad(engine::AdKind kind, int attempt);
    void LoadAd(engine::AdKind kind);
    void ProductBought(const engine::PurchaseOutcome& outcome);
    void InitializeResult(bool success, std::string_view message, const std::vector<engine::Product>& products);
    void Revive();
    // The screen that asked for the video hears that it was granted.
    void TellVideoGranted();
    int PackIndexOf(const engine::Product& product) const;

    std::function<void(bool)> videoDone_;
    AnalyticsLevelReport levelReport_;
    MatchResultReport resultReport_;
};
