/*
 * Puts one readiness check and one log line around the rewarded requests before they reach
 * SDKInit. Both rewarded calls end in Request, which either refuses at once or passes on a wrapped
 * callback, while interstitials and the banner go straight through. The ready flag is shared by
 * the whole program.
 */
#include "ui/services/AdRequests.h"

#include <string>

#include "platform/core/Log.h"
#include "services/SDKInit.h"

namespace {
bool ready = true;

void Report(std::string_view placement, bool granted) {
    // The length is passed because a string_view need not end in a zero byte.
    engine::log::Writef("rewarded video %.*s: %s", static_cast<int>(placement.size()), placement.data(),
                        granted ? "granted" : "refused");
}
}  // namespace

void AdRequests::SetReady(bool value) { ready = value; }

bool RewardedVideoIsReady() { return ready && SDKInit::Instance()->RewardedAdsIsReady(); }

namespace {
void Request(std::string_view placement, RewardType kind, std::function<void(bool granted)> done) {
    if (!RewardedVideoIsReady()) {
        Report(placement, false);
        if (done) done(false);
        return;
    }
    // The name is copied into the callback, since the caller's view may be gone by the time the
    // video ends.
    auto reported = [name = std::string(placement), done = std::move(done)](bool granted) {
        Report(name, granted);
        if (done) done(granted);
    };
    SDKInit::Instance()->ShowRewardedVideo(placement, std::move(reported), kind);
}
}  // namespace

void ShowRewardedVideo(std::string_view placement, std::function<void(bool granted)> done) {
    Request(placement, RewardType::Function, std::move(done));
}

void ShowReviveVideo(std::string_view placement, std::function<void()> showHud) {
    SDKInit::onReviveShowHud = std::move(showHud);
    Request(placement, RewardType::Revive, nullptr);
}

void ShowInterstitial(std::string_view placement) { SDKInit::Instance()->ShowInterstitial(placement); }
void ShowBanner() { SDKInit::Instance()->ShowBanner(); }
void HideBanner() { SDKInit::Instance()->HideBanner(); }
