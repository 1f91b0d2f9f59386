// The ad policy: the 30 s pause between interstitials, the no-ads flag, the debug mode, the
// rewards a finished video grants, and the retries of failed loads.
#include <functional>

#include "ServicesTestWorld.h"
#include "foundation/settings/KeyCatalogue.h"

namespace {

struct PolicyStep {
    enum Kind { Wait, Interstitial, Video, SetNoAds, SetDebug } kind;
    // Read only for Wait steps; the other kinds leave it at 0.
    float seconds = 0;
};

struct PolicyCase {
    const char* name;
    std::vector<PolicyStep> steps;
    int interstitialsShown;
    int videosShown;
    int rewardsGranted;
    // An empty string skips the log check altogether.
    const char* lastRefusal;  // the log line of the last refused interstitial, or ""
};

using S = PolicyStep;

// Waits of 31 s clear the 30 s pause with a margin for the frame sums. In the case with a video
// after 31 s, the interstitial 10 s later is refused, and the one 21 s after that comes 31 s after
// the video and is shown. The debug case counts one reward but no shown video, because the reward
// is paid without one.
std::vector<PolicyCase> PolicyCases() {
    return {
        {"FirstInterstitialWaitsThirtySecondsAfterStart", {{S::Interstitial}, {S::Wait, 31}, {S::Interstitial}}, 1, 0, 0, "插页广告CD"},
        {"TwoWinsWithinThirtySecondsShowOne",
         {{S::Wait, 31}, {S::Interstitial}, {S::Wait, 10}, {S::Interstitial}}, 1, 0, 0, "插页广告CD"},
        {"TwoWinsThirtySecondsApartShowTwo",
         {{S::Wait, 31}, {S::Interstitial}, {S::Wait, 31}, {S::Interstitial}}, 2, 0, 0, ""},
        {"AVideoRestartsThePause",
         {{S::Wait, 31}, {S::Video}, {S::Wait, 10}, {S::Interstitial}, {S::Wait, 21}, {S::Interstitial}}, 1, 1, 1, "插页广告CD"},
        {"NoAdsKeepsVideos", {{S::SetNoAds}, {S::Wait, 31}, {S::Interstitial}, {S::Video}}, 0, 1, 1, "已去广告"},
        {"DebugGrantsAtOnceWithoutAVideo", {{S::SetDebug}, {S::Wait, 31}, {S::Interstitial}, {S::Video}}, 0, 0, 1, "Debug模式"},
    };
}

class AdPolicyTest : public ServicesTestWorld, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(AdPolicyTest, ShowsWhatThePolicyAllows) {
    SDKInit& s = StartServices();
    int rewards = 0;
    for (const PolicyStep& step : GetParam().steps) {
        switch (step.kind) {
            case S::Wait: RunSeconds(step.seconds); break;
            case S::Interstitial: s.ShowInterstitial("Inter_win"); break;
            case S::Video:
                // The reward's kind and callback are statics read when a video finishes, so they
                // are set before the video is shown.
                SDKInit::rewardType = RewardType::Function;
                SDKInit::rewardCallback = [&rewards] { ++rewards; };
                ASSERT_TRUE(s.RewardedAdsIsReady());
                s.ShowRewardedAds("double_Settlement");
                break;
            case S::SetNoAds: SDKInit::NOADS().SetValue(1); break;
            case S::SetDebug: SDKInit::IsDebug = true; break;
        }
    }
    EXPECT_EQ(ads().showCount(engine::AdKind::Interstitial), GetParam().interstitialsShown);
    EXPECT_EQ(ads().showCount(engine::AdKind::RewardedVideo), GetParam().videosShown);
    EXPECT_EQ(rewards, GetParam().rewardsGranted);
    // Asks only whether the text was logged at some point in the run, not whether it was the last
    // line.
    if (*GetParam().lastRefusal) {
        EXPECT_TRUE(Logged(GetParam().lastRefusal));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AdPolicyTest, ::testing::ValuesIn(PolicyCases()),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct RewardCase {
    const char* name;
    RewardType kind;
    int value;
    // What each kind must leave behind: coins are read from GameSetting::Money(), gems from
    // GameSetting::Coin(), and callbacks counts the calls of rewardCallback.
    int coins, gems, callbacks;
};

class RewardKindTest : public ServicesTestWorld, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardKindTest, AFinishedVideoGrantsItsKindAndReportsThePlacement) {
    SDKInit& s = StartServices();
    int callbacks = 0;
    // Kind, value and callback are set in every case, so the expected zeros show that the kind
    // alone decides what is paid. With addMoney and 5, the callback is present but must not run.
    // The placement is reported even for Null, which pays nothing.
    SDKInit::rewardType = GetParam().kind;
    SDKInit::value = GetParam().value;
    SDKInit::rewardCallback = [&callbacks] { ++callbacks; };
    s.ShowRewardedAds("freegems_shop");
    EXPECT_EQ(GameSetting::Money().Value(), GetParam().coins);
    EXPECT_EQ(GameSetting::Coin().Value(), GetParam().gems);
    EXPECT_EQ(callbacks, GetParam().callbacks);
    EXPECT_EQ(CountEvents("\"event\":\"GetVideoReward\",\"label\":\"freegems_shop\""), 1);
    EXPECT_EQ(CountEvents("\"event\":\"Impression_Video\""), 1);
    // The next video is loaded once this one has closed.
    EXPECT_TRUE(s.RewardedAdsIsReady());
}

INSTANTIATE_TEST_SUITE_P(Kinds, RewardKindTest,
                         ::testing::Values(RewardCase{"Null", RewardType::Null, 5, 0, 0, 0},
                                           RewardCase{"addMoney", RewardType::addMoney, 5, 5, 0, 0},
                                           RewardCase{"AddCoin", RewardType::AddCoin, 7, 0, 7, 0},
                                           RewardCase{"Function", RewardType::Function, 5, 0, 0, 1}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A video closed before its end (the overlay's close button) grants nothing.
class ClosingPresenter final : public engine::IAdPresenter {
public:
    // Calls done at once with false, meaning not watched to the end, so the outcome is known by
    // the time ShowRewardedAds returns.
    void Present(engine::AdKind, std::string_view, float, std::function<void(bool)> done) override { done(false); }
    void SetBannerShown(bool, std::string_view) override {}
};

TEST_F(ServicesTestWorld, AVideoClosedEarlyForfeitsTheReward) {
    // Handed over by address, so it has to stay alive for as long as ads are shown, and it is set
    // before the services start.
    ClosingPresenter presenter;
    engine::SetAdPresenter(&presenter);
    SDKInit& s = StartServices();
    int callbacks = 0;
    SDKInit::rewardType = RewardType::Function;
    SDKInit::rewardCallback = [&callbacks] { ++callbacks; };
    s.ShowRewardedAds("Lottery_Free");
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(CountEvents("GetVideoReward"), 0);
    EXPECT_TRUE(s.RewardedAdsIsReady()) << "the next video loads after the close";
}

TEST_F(ServicesTestWorld, NoLoadedVideoDoesNothing) {
    engine::LocalAdService::Options failing;
    failing.failLoads = true;
    // Installed before StartServices, so the services begin with an ad service whose loads fail
    // from the first one on.
    engine::SetAds(std::make_unique<engine::LocalAdService>(failing));
    SDKInit& s = StartServices();
    int callbacks = 0;
    SDKInit::rewardType = RewardType::Function;
    SDKInit::rewardCallback = [&callbacks] { ++callbacks; };
    // With no video ready, showing one is still allowed: the call must return without paying the
    // reward that was set up.
    EXPECT_FALSE(s.RewardedAdsIsReady());
    s.ShowRewardedAds("revive");
    EXPECT_EQ(callbacks, 0);
}

// Failed loads retry after 2, 4, 8, 16, 32, 64, 64 ... seconds.
TEST_F(ServicesTestWorld, FailedLoadsRetryWithDoublingWaitsUpToSixtyFourSeconds) {
    // The lambda takes a copy of the current settings, changes only failLoads and passes the copy
    // back, so the other settings stay as they were. This has to happen before StartServices
    // builds the ad service.
    SDKInit::SetSettings([] {
        ServiceSettings s = SDKInit::Settings();
        s.ads.failLoads = true;
        return s;
    }());
    StartServices();
    ASSERT_EQ(ads().loadCount(engine::AdKind::Interstitial), 1);
    std::vector<float> loadTimes;
    // Starts at 1 because the first load has already run inside StartServices, so only retries are
    // recorded.
    int seen = 1;
    // 200 seconds of frames. The seven waits add up to 190 s, so the last expected retry falls
    // inside with 10 s to spare.
    for (int frame = 0; frame < 60 * 200; ++frame) {
        world.Step(kFrame);
        if (ads().loadCount(engine::AdKind::Interstitial) > seen) {
            seen = ads().loadCount(engine::AdKind::Interstitial);
            loadTimes.push_back(static_cast<float>(world.time().time));
        }
    }
    const std::vector<float> waits = {2, 4, 8, 16, 32, 64, 64};
    ASSERT_GE(loadTimes.size(), waits.size());
    float previous = 0.0f;  // the first load ran when the services were made
    for (std::size_t i = 0; i < waits.size(); ++i) {
        // Each wait is measured from the retry before it, so small delays don't add up. The
        // tolerance of 0.05 s is three frames.
        EXPECT_NEAR(loadTimes[i] - previous, waits[i], 0.05f) << "retry " << i + 1;
        previous = loadTimes[i];
    }
    EXPECT_TRUE(Logged("loading the interstitial again in 64 s (attempt 7)"));
    // The rewarded video retries on its own counter, in step with the interstitial here.
    EXPECT_EQ(ads().loadCount(engine::AdKind::RewardedVideo), seen);
}

TEST_F(ServicesTestWorld, ASuccessfulInterstitialLoadResetsItsRetries) {
    SDKInit::SetSettings([] {
        ServiceSettings s = SDKInit::Settings();
        s.ads.failLoads = true;
        return s;
    }());
    SDKInit& s = StartServices();
    // The first load fails at once and the retries fail at about 2 s and 6 s, so 6.2 s covers both
    // and the counter stands at 3.
    RunSeconds(2.1f + 4.1f);  // two failed retries
    EXPECT_EQ(s.retryAttempt, 3);
    // Changes the running service, so the next retry succeeds. It is due 8 s after the second one,
    // at about 14 s, and the wait below reaches 14.3 s.
    ads().options().failLoads = false;
    RunSeconds(8.1f);
    EXPECT_EQ(s.retryAttempt, 0);
    EXPECT_GE(s.retryAttempt2, 3) << "the rewarded counter never resets";
}

TEST_F(ServicesTestWorld, TheInterstitialPauseStandsStillWhileTheGameIsFrozen) {
    SDKInit& s = StartServices();
    // The frames still run at scale 0, but the 40 s they cover must not count towards the pause.
    // After the scale is back at 1, a full 31 s has to pass before an interstitial is shown.
    world.SetTimeScale(0);
    RunSeconds(40);
    s.ShowInterstitial("Inter_retry");
    EXPECT_EQ(ads().showCount(engine::AdKind::Interstitial), 0);
    world.SetTimeScale(1);
    RunSeconds(31);
    s.ShowInterstitial("Inter_retry");
    EXPECT_EQ(ads().showCount(engine::AdKind::Interstitial), 1);
    EXPECT_EQ(CountEvents("\"event\":\"Impression_Inter\""), 1);
}

TEST_F(ServicesTestWorld, TheBannerShowsOnceAndHides) {
    SDKInit& s = StartServices();
    s.ShowBanner();
    // The second call finds the banner already showing and must not count as another show.
    s.ShowBanner();
    EXPECT_TRUE(ads().IsShowing(engine::AdKind::Banner));
    EXPECT_EQ(ads().showCount(engine::AdKind::Banner), 1);
    s.HideBanner();
    EXPECT_FALSE(ads().IsShowing(engine::AdKind::Banner));
}

TEST_F(ServicesTestWorld, TheSplashShowsOnceAtStartUp) {
    StartServices();
    // A further second of frames gives a repeated splash the chance to appear, so a count of 1
    // means it was not shown again.
    RunSeconds(1);
    EXPECT_EQ(ads().showCount(engine::AdKind::Splash), 1);
}

TEST_F(ServicesTestWorld, FocusDrivesTheGlobalTimeScale) {
    SDKInit& s = StartServices();
    // Losing focus must set the world's time scale to 0, and regaining it must bring it back to 1.
    // The handler is called directly, with no window event.
    s.OnApplicationFocus(false);
    EXPECT_EQ(world.time().timeScale, 0.0f);
    s.OnApplicationFocus(true);
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

}  // namespace

// The desktop's default: nothing but the rewarded offers loads, and those still pay.
TEST_F(ServicesTestWorld, WithAdsOffOnlyTheRewardedOffersLoadAndTheyStillPay) {
    testsupport::UseAdBackend(engine::AdBackend::Off);
    SDKInit& s = StartServices();
    for (engine::AdKind kind : {engine::AdKind::Banner, engine::AdKind::Interstitial, engine::AdKind::Splash})
        EXPECT_FALSE(ads().IsLoaded(kind)) << engine::AdKindName(kind);
    EXPECT_TRUE(Logged("ads: banner failed to load: no ad loaded"));
    s.ShowBanner();
    s.ShowInterstitial("Inter_win");
    EXPECT_FALSE(ads().IsShowing(engine::AdKind::Banner));
    EXPECT_EQ(ads().showCount(engine::AdKind::Interstitial), 0);
    EXPECT_EQ(ads().showCount(engine::AdKind::Splash), 0);
    int rewards = 0;
    SDKInit::rewardType = RewardType::Function;
    SDKInit::rewardCallback = [&rewards] { ++rewards; };
    // The rewarded offer has to be ready although the other three kinds failed to load. Its
    // callback runs inside ShowRewardedAds, so the count can be checked without running a frame.
    ASSERT_TRUE(s.RewardedAdsIsReady());
    s.ShowRewardedAds("double_Settlement");
    EXPECT_EQ(rewards, 1) << "headless, the bonus completes at once";
    EXPECT_TRUE(Logged("ads: bonus screen done: reward granted"));
}
