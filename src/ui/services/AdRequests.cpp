#include "ui/services/AdRequests.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/ScreenInfo.h"
#include "ui/services/AdOverlayUI.h"

namespace {
constexpr const char* kOverlayTemplate = "ui/AdOverlay";
bool ready = true;
engine::Handle<AdOverlayUI> overlay;

void Report(std::string_view placement, bool granted) {
    engine::log::Writef("rewarded video %.*s: %s", static_cast<int>(placement.size()), placement.data(),
                        granted ? "granted" : "refused");
}

// The overlay on its own canvas above every screen, made on first use and kept.
AdOverlayUI* Overlay() {
    if (AdOverlayUI* shown = overlay.Get()) return shown;
    if (!engine::World::HasCurrent()) return nullptr;
    engine::World& world = engine::World::Current();
    engine::GameObject* object =
        world.Instantiate(kOverlayTemplate, nullptr, engine::Vector3::Zero(), engine::Quaternion::Identity());
    if (!object) return nullptr;
    world.MarkPersistent(object);
    overlay = object->GetComponentInChildren<AdOverlayUI>(true);
    return overlay.Get();
}
}  // namespace

void AdRequests::SetReady(bool value) { ready = value; }

bool RewardedVideoIsReady() {
    AdOverlayUI* shown = overlay.Get();
    return ready && !(shown && shown->playing());
}

void ShowRewardedVideo(std::string_view placement, std::function<void(bool granted)> done) {
    if (!RewardedVideoIsReady()) {
        Report(placement, false);
        if (done) done(false);
        return;
    }
    AdOverlayUI* shown = engine::ScreenInfo::drawn() ? Overlay() : nullptr;
    if (!shown) {
        Report(placement, true);
        if (done) done(true);
        return;
    }
    shown->Play(AdRequests::kOverlaySeconds, [name = std::string(placement), done = std::move(done)](bool granted) {
        Report(name, granted);
        if (done) done(granted);
    });
}

void ShowInterstitial(std::string_view placement) {
    engine::log::Writef("interstitial %.*s", static_cast<int>(placement.size()), placement.data());
}
