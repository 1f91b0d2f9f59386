#pragma once
// Every rewarded video and interstitial the screens ask for goes through these calls, which
// hand them to the services (SDKInit): its ad policy decides, the ad service shows them (in
// the window as an overlay, headless at once). Each rewarded request writes one log line:
// "rewarded video <placement>: granted" (or "refused").
#include <functional>
#include <string_view>

// Shows a rewarded video for `placement`; `done(granted)` is called once, after it ends.
void ShowRewardedVideo(std::string_view placement, std::function<void(bool granted)> done);
// Shows the rewarded video that revives the caught player: the services grant the `Revive`
// reward (the player stands up, "PlayerRebone" is broadcast, the defeat screen goes and the
// match plays on with 20 more seconds); `showHud` then brings the HUD's content back.
void ShowReviveVideo(std::string_view placement, std::function<void()> showHud);
void ShowInterstitial(std::string_view placement);
// The bottom banner: up while a level started from the menu is played (and its results),
// down whenever the menu shows. Each change writes an "ads:" log line.
void ShowBanner();
void HideBanner();
// A rewarded video can be shown now (the buttons that pay with one take input only then).
bool RewardedVideoIsReady();

namespace AdRequests {
// Tests and the debug screen: pretend no video has loaded (requests are then refused).
void SetReady(bool ready);
}  // namespace AdRequests
