#pragma once
// Every rewarded video and interstitial the screens ask for goes through these calls, so the
// ad service can be put behind them in one place.
//
// Present, stand-in form (no ad network): a rewarded video is a short overlay that counts
// down ("广告" and the seconds left) and grants when it ends; where nobody sees the picture
// (headless) it grants at once. An interstitial is only logged. Each request writes one log
// line: "rewarded video <placement>: granted" (or "refused"), "interstitial <placement>".
#include <functional>
#include <string_view>

// Shows a rewarded video for `placement`; `done(granted)` is called once, after it ends.
void ShowRewardedVideo(std::string_view placement, std::function<void(bool granted)> done);
void ShowInterstitial(std::string_view placement);
// A rewarded video can be shown now (the buttons that pay with one take input only then).
bool RewardedVideoIsReady();

namespace AdRequests {
// Tests and the debug screen: pretend no video has loaded (requests are then refused).
void SetReady(bool ready);
// Seconds the stand-in overlay counts down in the window.
inline constexpr float kOverlaySeconds = 2.0f;
}  // namespace AdRequests
