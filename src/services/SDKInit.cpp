/*
 * Carries the ads, analytics and purchases from start-up to payout. Awake starts analytics, counts
 * the play day and then sets up ads and purchases, in that order, because the later steps send
 * events built from the earlier ones. Ad results come back through the notices installed in
 * InitializeAds, which drive reloads, retries and rewards. What a video grants is kept in static
 * state that the requester fills before asking. A purchase or a restore sets the no-ads flag,
 * which ShowInterstitial and ShowBanner check first.
 */
#include "services/SDKInit.h"

#include <algorithm>
#include <utility>

#include "combat/audio/AudioManager.h"
#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/panels/PanelStack.h"
#include "foundation/settings/Clock.h"
#include "foundation/settings/ExperimentSwitches.h"
#include "foundation/settings/GameSetting.h"
#include "foundation/settings/KeyCatalogue.h"
#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Analytics.h"
#include "platform/store/PreferenceStore.h"
#include "progression/levels/LevelSetting.h"

namespace {

constexpr float kReviveStunSeconds = 2.0f;
constexpr int kMatchMusic = 101;

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

// Made on first use, so the order in which other files' statics are built does not matter. The
// pointer can be emptied, which lets ResetForTests return to the state without settings.
std::unique_ptr<ServiceSettings>& SettingsSlot() {
    static std::unique_ptr<ServiceSettings> settings;
    return settings;
}

// Kept behind a pointer so that ResetForTests can drop the property and the next NOADS() builds a
// new one. A reference kept from NOADS() does not survive that reset.
std::unique_ptr<IntProperty>& NoAdsSlot() {
    static std::unique_ptr<IntProperty> noAds;
    return noAds;
}

engine::IPreferenceStore& Prefs() { return engine::Preferences(); }

const std::string& UnitIdOf(engine::AdKind kind) {
    const ServiceSettings::Ads& ads = SDKInit::Settings().ads;
    switch (kind) {
        case engine::AdKind::Banner: return ads.bannerUnitId;
        case engine::AdKind::Interstitial: return ads.interstitialUnitId;
        case engine::AdKind::RewardedVideo: return ads.rewardedVideoUnitId;
        case engine::AdKind::Splash: return ads.splashUnitId;
    }
    // Reached only by a value outside the four kinds; the switch has no default, so compilers can
    // warn when a new kind is not handled.
    return ads.splashUnitId;
}

}  // namespace

// ---- run-wide state ----

void SDKInit::SetSettings(ServiceSettings settings) {
    // The old settings object is destroyed here, so a reference taken from Settings() earlier must
    // not be used after this call.
    SettingsSlot() = std::make_unique<ServiceSettings>(std::move(settings));
    const ServiceSettings::Experiments& e = SettingsSlot()->experiments;
    ExperimentSwitches::Choose_Camp().SetValue(e.Choose_Camp);
    ExperimentSwitches::Match_Feature().SetValue(e.Match_Feature);
    ExperimentSwitches::KillerEffectAB = e.KillerEffectAB;
    ExperimentSwitches::GroupStr = e.GroupStr;
}

const ServiceSettings& SDKInit::Settings() {
    if (!SettingsSlot()) {
        // Without settings installed (tests that make the services directly) the shipped file
        // serves; it is checked by the tests, so a failure here is a programmer's mistake.
        ServiceSettingsRead read = LoadServiceSettings();
        if (!read.settings) engine::log::Writef("services: %s", read.error.c_str());
        // After a failed read, default settings are installed. The slot is then filled, so later
        // calls neither read the file nor log the error again.
        SetSettings(read.settings.value_or(ServiceSettings{}));
    }
    return *SettingsSlot();
}

engine::ReactiveProperty<bool>& SDKInit::isGDPR() {
    static engine::ReactiveProperty<bool> isgdpr;
    return isgdpr;
}

IntProperty& SDKInit::NOADS() {
    if (!NoAdsSlot()) NoAdsSlot() = std::make_unique<IntProperty>(std::string(PrefKeys::NotADS.name), PrefKeys::NotADS.defaultValue);
    return *NoAdsSlot();
}

engine::ReactiveProperty<float>& SDKInit::Choose_Camp() { return ExperimentSwitches::Choose_Camp(); }
engine::ReactiveProperty<float>& SDKInit::Match_Feature() { return ExperimentSwitches::Match_Feature(); }
float SDKInit::KillerEffectAB() { return ExperimentSwitches::KillerEffectAB; }
const std::string& SDKInit::GroupStr() { return ExperimentSwitches::GroupStr; }

void SDKInit::ResetForTests() {
    rewardType = RewardType::Null;
    value = 0;
    rewardCallback = nullptr;
    IsDebug = false;
    isGDPR().SetValue(false);
    NoAdsSlot().reset();
    onReviveShowHud = nullptr;
    SettingsSlot().reset();
    ExperimentSwitches::Reset();
}

// ---- start-up ----

void SDKInit::Awake() {
    StartAnalytics();
    // From now on every level start is reported to analytics, not only logged.
    LevelSetting::SetLevelReport(&levelReport_);
    // Must run before InitializeAds: SendOncePerDay compares stored days with TodayDate and adds
    // playDays to the event text, and until this call they hold only 0 and -1.
    CountPlayDays();
    InitializeAds();
    InitializePurchases();
}

void SDKInit::StartAnalytics() {
    const ServiceSettings::Analytics& a = Settings().analytics;
    engine::Analytics().Start(a.appKey, a.channel, kDebugBuild);
}

void SDKInit::CountPlayDays() {
    const DateTime now = LocalClock::Now();
    TodayDate = DayOfYear(now);
    SaveDate = Prefs().GetInt(PrefKeys::PlayDate.name, PrefKeys::PlayDate.defaultValue);
    playDays = Prefs().GetInt(PrefKeys::PlayDays.name, PrefKeys::PlayDays.defaultValue);
    const int hour = HourOfDay(now);
    // The first start only records its day and hour, against which later starts are measured; it
    // sends no retention event.
    if (Prefs().HasKey(PrefKeys::StartDate.name)) {
        SendRetentionEvents(hour);
    } else {
        Prefs().SetInt(PrefKeys::StartDate.name, TodayDate);
        Prefs().SetInt(PrefKeys::PlayTime.name, hour);
    }
    // Any difference counts as a new day, not only a larger number, so going from day 365 to day 1
    // at new year still adds one. A second start on the same day leaves the counter alone.
    if (TodayDate != SaveDate) {
        Prefs().SetInt(PrefKeys::PlayDate.name, TodayDate);
        ++playDays;
        Prefs().SetInt(PrefKeys::PlayDays.name, playDays);
    }
}

// Hours since the first start, from day numbers: a first start late in a year is compared
// against this year's days, as the stored day numbers leave no other choice.
void SDKInit::SendRetentionEvents(int hour) {
    StartDate = Prefs().GetInt(PrefKeys::StartDate.name, 0);
    const int firstHour = Prefs().GetInt(PrefKeys::PlayTime.name, 0);
    const int hours = StartDate < TodayDate ? (TodayDate - SaveDate) * 24 + hour - firstHour : hour - firstHour;
    // The longer span is tested first, so one start sends at most one event: 30 hours send only
    // the 24-hour one, and under 6 hours send nothing. On the first day only clock hours count:
    // first started at 8 and now at 15 gives 7, the 6-hour event.
    if (hours >= 24) engine::Analytics().Event("day1_retention_24h");
    else if (hours >= 6) engine::Analytics().Event("day1_retention_6h");
}

void SDKInit::InitializeAds() {
    const ServiceSettings::Ads& ads = Settings().ads;
    engine::IAdService& service = engine::Ads();
    // These options exist only in the local backend; with another implementation the cast gives
    // null and the block is skipped.
    if (auto* local = dynamic_cast<engine::LocalAdService*>(&service)) {
        // The settings file can only switch failing on: a command-line option may have done so.
        if (ads.failLoads) local->options().failLoads = true;
        local->options().videoSeconds = ads.videoSeconds;
        local->options().bonusSeconds = ads.bonusSeconds;
        local->options().bonusSkipSeconds = ads.bonusSkipSeconds;
        // The settings say "off" or "local", unless the command line has chosen.
        if (!local->options().backendChosen) local->options().backend = ads.backend;
    }
    service.Initialize({ads.applicationId, ads.channel, true, true});
    engine::AdNotices notices;
    notices.loaded = [this](engine::AdKind k) { OnAdLoaded(k); };
    notices.failed = [this](engine::AdKind k, std::string_view e) { OnAdFailed(k, e); };
    notices.shown = [this](engine::AdKind k, std::string_view d) { OnAdShown(k, d); };
    notices.clicked = [](engine::AdKind k) { engine::log::Writef("ads: %s clicked", engine::AdKindName(k)); };
    notices.closed = [this](engine::AdKind k) { OnAdClosed(k); };
    // Grants whatever rewardType holds when the reward arrives, not when the video was asked for,
    // so it must not be changed while a video is running.
    notices.rewarded = [this](engine::AdKind) { GetRewardFunction(rewardType); };
    // Installed before the loads below, so that no result can arrive without a receiver. The
    // callbacks hold this object's pointer, which is why OnDestroy clears them.
    service.SetNotices(std::move(notices));

    LoadAd(engine::AdKind::Banner);
    LoadAd(engine::AdKind::Interstitial);
    SendOncePerDay(PrefKeys::Interstitial_InitData.name, "IPU_Interstitial", "INIT");
    SendOncePerDay(PrefKeys::RewardVideo_InitData.name, "IPU_RewardVideo", "INIT");
    LoadAd(engine::AdKind::RewardedVideo);
    LoadAd(engine::AdKind::Splash);
}

void SDKInit::InitializePurchases() {
    const ServiceSettings::Purchases& p = Settings().purchases;
    engine::IPurchaseService& service = engine::Purchases();
    if (auto* local = dynamic_cast<engine::LocalPurchaseService*>(&service)) local->failInitialize = p.failInitialize;
    service.Initialize(p.packs, [this](bool ok, std::string_view message, const std::vector<engine::Product>& products) {
        InitializeResult(ok, message, products);
    });
}

// Sends the event at most once per day number and key. The text is the prefix followed by the
// play-day count, so with playDays at 2 "IPU" becomes "IPU2". The day is the one read in Awake; a
// run that passes midnight keeps using it.
void SDKInit::SendOncePerDay(std::string_view dayKey, std::string_view event, std::string_view prefix) {
    // The fallback of -1 can never equal a day of the year, so a key that was never stored always
    // lets the event through.
    if (Prefs().GetInt(dayKey, -1) == TodayDate) return;
    Prefs().SetInt(dayKey, TodayDate);
    engine::Analytics().Event(event, std::string(prefix) + std::to_string(playDays));
}

void SDKInit::Start() {
    // The splash shows once, before the first frame.
    engine::Ads().Show(engine::AdKind::Splash, "AppStart");
}

// Feeds the pause between interstitials, which ShowInterstitial tests through IsFinish.
void SDKInit::Update() { InterstitialCD.OnUpdate(world().time().deltaTime); }

void SDKInit::OnDestroy() {
    // The notices capture this object, so they are removed before it goes; a late ad result would
    // otherwise call into a destroyed object.
    engine::Ads().SetNotices({});
    // Takes back only its own hook; a report that someone else has installed since stays in place.
    if (LevelSetting::Report() == &levelReport_) LevelSetting::SetLevelReport(nullptr);
}

// ---- ads ----

void SDKInit::LoadAd(engine::AdKind kind) { engine::Ads().Load(kind, UnitIdOf(kind)); }

void SDKInit::OnAdLoaded(engine::AdKind kind) {
    engine::log::Writef("ads: %s loaded", engine::AdKindName(kind));
    // A success ends the row of failures, so the next failure waits 2 s again.
    if (kind == engine::AdKind::Interstitial) retryAttempt = 0;
}

void SDKInit::OnAdFailed(engine::AdKind kind, std::string_view error) {
    engine::log::Writef("ads: %s failed to load: %.*s", engine::AdKindName(kind), static_cast<int>(error.size()), error.data());
    // Counted before the call, so the first failure is attempt 1. Banner and splash failures are
    // logged but not retried.
    if (kind == engine::AdKind::Interstitial) RetryLoad(kind, ++retryAttempt);
    else if (kind == engine::AdKind::RewardedVideo) RetryLoad(kind, ++retryAttempt2);
}

void SDKInit::RetryLoad(engine::AdKind kind, int attempt) {
    // Doubles the wait with each attempt: 1, 2 and 3 give 2, 4 and 8 s, and from attempt 6 on it
    // stays at 64 s. The cap also keeps the shift within the range of an int however many loads
    // fail.
    const float wait = static_cast<float>(1 << std::min(kLongestRetryExponent, attempt));
    engine::log::Writef("ads: loading the %s again in %.0f s (attempt %d)", engine::AdKindName(kind), wait, attempt);
    Invoke(wait, [this, kind] { LoadAd(kind); });
}

void SDKInit::OnAdShown(engine::AdKind kind, std::string_view description) {
    if (kind == engine::AdKind::Interstitial) engine::Analytics().Event("Impression_Inter", description);
    else if (kind == engine::AdKind::RewardedVideo) engine::Analytics().Event("Impression_Video", description);
}

void SDKInit::OnAdClosed(engine::AdKind kind) {
    if (kind == engine::AdKind::Interstitial) {
        InterstitialCD.ReStart();
        LoadAd(kind);
        if (interstitialMsg == "AppStart") EventCenter::Broadcast(GameEvents::AppStart);
    } else if (kind == engine::AdKind::RewardedVideo) {
        LoadAd(kind);
        // Closed without the reward (the reward comes first and takes the callback).
        if (auto done = std::exchange(videoDone_, nullptr)) done(false);
    }
}

void SDKInit::ShowInterstitial(std::string_view msg) {
    if (NOADS().Value() == 1) return engine::log::Write("已去广告");
    if (IsDebug) return engine::log::Write("Debug模式");
    if (!InterstitialCD.IsFinish) return engine::log::Write("插页广告CD");
    if (engine::Ads().IsLoaded(engine::AdKind::Interstitial)) {
        engine::log::Write("显示插页广告");
        // Marked only when an ad is loaded and about to show, so a refused request does not use up
        // the day's event.
        SendOncePerDay(PrefKeys::Interstitial_ShowData.name, "IPU_Interstitial", "IPU");
        engine::Ads().Show(engine::AdKind::Interstitial, msg);
        return;
    }
    engine::log::Write("插页广告未加载");
    if (msg == "AppStart") {
        EventCenter::Broadcast(GameEvents::AppStart);
        interstitialMsg = std::string(msg);
    }
}

// Debug mode counts as ready because ShowRewardedAds then grants the reward without any video.
bool SDKInit::RewardedAdsIsReady() const { return IsDebug || engine::Ads().IsLoaded(engine::AdKind::RewardedVideo); }

void SDKInit::ShowRewardedAds(std::string_view msg) {
    // The grant happens inside this call, so the reward type, value and callback must be set
    // before it.
    if (IsDebug) return GetRewardFunction(rewardType);
    // GetRewardFunction later names this placement in its log line and analytics event.
    rewardStr = std::string(msg);
    if (!engine::Ads().IsLoaded(engine::AdKind::RewardedVideo)) {
        engine::log::Writef("ads: no rewarded video loaded for %s", rewardStr.c_str());
        return;
    }
    SendOncePerDay(PrefKeys::RewardVideo_ShowData.name, "IPU_RewardVideo", "IPU");
    engine::Ads().Show(engine::AdKind::RewardedVideo, msg);
}

// Answers `done` at most once. It waits in videoDone_, and whichever comes first takes it out: the
// reward calls it with true, a close without reward with false. After a reward the close finds the
// member empty and stays silent.
void SDKInit::ShowRewardedVideo(std::string_view placement, std::function<void(bool granted)> done) {
    if (!RewardedAdsIsReady()) {
        engine::log::Writef("ads: no rewarded video ready for %.*s", static_cast<int>(placement.size()), placement.data());
        if (done) done(false);
        return;
    }
    // Stored before ShowRewardedAds, since debug mode grants within that call and would otherwise
    // find no callback to answer.
    videoDone_ = std::move(done);
    rewardType = RewardType::Function;
    // This static callback stays set after the video, but a second grant finds videoDone_ empty
    // and does nothing.
    rewardCallback = [this] {
        if (auto granted = std::exchange(videoDone_, nullptr)) granted(true);
    };
    ShowRewardedAds(placement);
}

// A player who paid (or restored a purchase) was promised no more ads: the banner as well
// as the interstitials.
void SDKInit::ShowBanner() {
    if (NOADS().Value() == 1) return engine::log::Write("ads: no banner: the ads are removed");
    // Makes repeated calls harmless while the strip is already on screen.
    if (engine::Ads().IsShowing(engine::AdKind::Banner)) return;
    if (!engine::Ads().IsLoaded(engine::AdKind::Banner)) return engine::log::Write("ads: no banner loaded");
    engine::Ads().Show(engine::AdKind::Banner, "banner");
}

void SDKInit::HideBanner() { engine::Ads().Hide(engine::AdKind::Banner); }

// ---- rewards ----

void SDKInit::GetRewardFunction(RewardType kind) {
    switch (kind) {
        // Money() holds the coins and Coin() the gems, matching the comments on RewardType. The
        // amount is added to the balance: 50 coins with a value of 20 become 70.
        case RewardType::addMoney: GameSetting::Money().SetValue(GameSetting::Money().Value() + value); break;
        case RewardType::AddCoin: GameSetting::Coin().SetValue(GameSetting::Coin().Value() + value); break;
        case RewardType::Revive: Revive(); break;
        case RewardType::Function:
            if (rewardCallback) rewardCallback();
            break;
        case RewardType::Null: break;
    }
    // Runs for every kind, Null included: a reward also restarts the pause, so no interstitial
    // follows a watched video directly.
    InterstitialCD.ReStart();
    engine::log::Writef("ads: reward %d granted for %s", static_cast<int>(kind), rewardStr.c_str());
    engine::Analytics().Event("GetVideoReward", rewardStr);
}

void SDKInit::Revive() {
    // Both flags are cleared before the broadcast below, so its listeners already read a match
    // that is neither won nor lost.
    GameManager::isWin = false;
    GameManager::isDead = false;
    // Pops one panel without checking which, so the screen that offered the revive is expected to
    // be on top when the reward arrives.
    PanelStack::Get().PopPanel();
    HumanBase* player = GameManager::Player();
    // Without a player only the character's part is skipped; the match, the clock, the HUD and the
    // music are still brought back.
    if (player) {
        player->PlayerRebone();
        EventCenter::Broadcast<HumanBase*, HumanBase*>(GameEvents::PlayerRebone, player, nullptr);
    }
    if (auto* match = world().FindObjectOfType<GameManager>()) {
        match->ResumeMatch();
        if (ZombieShowTimer::ZombiePlayer) match->XuanYun(ZombieShowTimer::ZombiePlayer, kReviveStunSeconds);
    }
    if (auto* reveal = world().FindObjectOfType<ZombieShowTimer>()) reveal->MoveClockBack();
    if (onReviveShowHud) onReviveShowHud();
    AudioManager::Instance()->ChangeMusicVolume(1.0f);
    AudioManager::Instance()->PlayMusic(kMatchMusic, true);
}

// ---- purchases ----

void SDKInit::BuyProduct(ShopProductNames shop) {
    if (!engine::Purchases().IsInitialized()) return engine::log::Write("IPA没有初始化");
    const auto index = static_cast<std::size_t>(shop);
    const auto& packs = Settings().purchases.packs;
    // The enum value is the position in the settings' pack list, so the order of that list
    // matters. With three packs listed, gems3 is index 3 and the request ends here without a
    // purchase.
    if (index >= packs.size()) return;
    engine::Purchases().Buy(packs[index].id, [this](const engine::PurchaseOutcome& o) { ProductBought(o); });
}

// The way back from a store product to its pack position, matched by id; -1 means the settings do
// not list it.
int SDKInit::PackIndexOf(const engine::Product& product) const {
    const auto& packs = Settings().purchases.packs;
    for (std::size_t i = 0; i < packs.size(); ++i)
        if (packs[i].id == product.id) return static_cast<int>(i);
    return -1;
}

void SDKInit::ProductBought(const engine::PurchaseOutcome& outcome) {
    if (!outcome.success) return engine::log::Writef("购买产品失败: %s", outcome.message.c_str());
    // Only consumable products pay out gems; a success without a product is ignored as well.
    if (!outcome.product || !outcome.product->consumable) return;
    const int gems = outcome.product->gems;
    // The key depends on the gem amount alone, so packs with equal amounts would share one
    // first-purchase mark.
    const std::string boughtKey = PrefKeys::IsBuyKey.Key(gems);
    int granted = 0;
    // The gems, the pack's first-purchase mark and the no-ads flag land in one write, so a
    // crash can neither lose the gems nor let the double bonus be paid twice.
    Prefs().WriteTogether([&] {
        // Read before the mark is set two lines below; the other way round the bonus would never
        // be paid. A pack of 100 gems pays 200 the first time and 100 after that.
        granted = Prefs().GetInt(boughtKey, 0) == 0 ? gems * 2 : gems;
        GameSetting::Coin().SetValue(GameSetting::Coin().Value() + granted);
        Prefs().SetInt(boughtKey, 1);
        NOADS().SetValue(1);
    });
    engine::log::Writef("purchase granted: %s (pack gems%d), %d gems, balance %d", outcome.product->id.c_str(),
                        PackIndexOf(*outcome.product), granted, GameSetting::Coin().Value());
    // Listeners receive the pack's own size, not the amount paid: 100 even when the first purchase
    // granted 200.
    EventCenter::Broadcast<int>(GameEvents::BuyCoin, gems);
    HideBanner();  // the purchase removed the ads: the strip goes at once
}

void SDKInit::InitializeResult(bool success, std::string_view message, const std::vector<engine::Product>& products) {
    if (!success) return engine::log::Writef("IAP初始化失败%.*s", static_cast<int>(message.size()), message.data());
    // Emptied first, so a repeated result replaces the list instead of doubling its entries.
    Products.clear();
    for (const engine::Product& p : products) {
        const int index = PackIndexOf(p);
        // Skipped products leave no gap, so a position in Products need not match the pack's
        // index; look entries up by name.
        if (!p.consumable || index < 0) continue;
        Products.push_back({static_cast<ShopProductNames>(index), p.active});
    }
}

void SDKInit::RestorePurchases() {
    engine::Purchases().Restore([this](bool success, const std::vector<const engine::Product*>& restored) {
        if (!success) return engine::log::Write("purchases: restore failed");
        // A restore that succeeds but finds nothing leaves the no-ads flag as it was.
        if (restored.empty()) return;
        // Restoring brings back only the removal of ads; no gems are paid again.
        NOADS().SetValue(1);
        HideBanner();
    });
}

// Reports the start twice, as a custom event and as the service's own level report, both with the
// same text.
void SDKInit::LogAchievedLevelEvent(std::string_view level) {
    engine::Analytics().Event("Level_Archive", level);
    engine::Analytics().Level(engine::LevelReport::Started, level);
}

void SDKInit::OnApplicationFocus(bool focus) { world().SetTimeScale(focus ? 1.0f : 0.0f); }
