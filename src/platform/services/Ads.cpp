/*
 * Keeps a slot of state for each ad kind and tells the game through notices as an ad loads, shows
 * and closes. Load marks the slot as loaded; Show hands the ad to the presenter, whose callback
 * ends in Finish, where a reward is granted and the ad closes. Without a presenter, Show calls
 * Finish itself. A banner takes another path: it stays up until Hide.
 */
#include "platform/services/Ads.h"

#include "platform/core/Log.h"
#include "platform/services/ServiceSlot.h"

namespace engine {

namespace {
using AdsSlot = ServiceSlot<IAdService, LocalAdService>;
IAdPresenter* g_presenter = nullptr;

template <class F, class... Args>
void Tell(const F& notice, Args&&... args) {
    // Calling an empty std::function would throw, so a notice left unset is skipped.
    if (notice) notice(std::forward<Args>(args)...);
}
}  // namespace

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "banner";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::RewardedVideo: return "rewarded video";
        case AdKind::Splash: return "splash";
    }
    return "ad";
}

const char* AdBackendName(AdBackend backend) { return backend == AdBackend::Off ? "off" : "local"; }

void LocalAdService::Initialize(const AdServiceSetup& setup) {
    setup_ = setup;
    log::Writef("ads: initialized application %s, channel %s, consent %s, backend %s", setup.applicationId.c_str(),
                setup.channel.c_str(), setup.consentGiven ? "given" : "refused", AdBackendName(options_.backend));
}

void LocalAdService::Load(AdKind kind, std::string_view unitId) {
    Slot& s = slot(kind);
    s.unitId.assign(unitId);  // in place: a retried load (every few seconds of a match) reuses the text's room
    // Counted before the outcome is known, so failed loads count too.
    ++s.loads;
    if (options_.backend == AdBackend::Off && kind != AdKind::RewardedVideo) {
        log::Writef("ads: %s: no ad loaded (ads are off)", AdKindName(kind));
        Tell(notices_.failed, kind, "no ad loaded");
        return;
    }
    if (options_.failLoads) {
        log::Writef("ads: %s %s failed to load (set to fail)", AdKindName(kind), s.unitId.c_str());
        Tell(notices_.failed, kind, "no fill: the local ad service is set to fail loading");
        return;
    }
    s.loaded = true;
    Tell(notices_.loaded, kind);
}

void LocalAdService::Show(AdKind kind, std::string_view placement) {
    Slot& s = slot(kind);
    if (!s.loaded || s.showing) return;
    ++s.shows;
    // Set before anything is told or presented: Finish ignores a slot that isn't showing, and the
    // presenter may answer inside the call.
    s.showing = true;
    // With the backend off, a rewarded video of unit "u1" and an empty placement gives "bonus
    // rewarded video u1 for -".
    const std::string description = std::string(options_.backend == AdBackend::Off ? "bonus " : "local ") + AdKindName(kind) + " " + s.unitId + " for " +
                                    (placement.empty() ? std::string("-") : std::string(placement));
    log::Writef("ads: showing %s", description.c_str());
    Tell(notices_.shown, kind, description);
    // A banner leaves here with `loaded` still set, so after Hide it can be shown again without
    // another Load.
    if (kind == AdKind::Banner) {
        if (g_presenter) g_presenter->SetBannerShown(true, description);
        return;
    }
    // Cleared before Finish can run: a `closed` handler may call Load at once, and clearing
    // afterwards would discard that new ad.
    s.loaded = false;  // used up
    if (!g_presenter) {
        Finish(kind, true);
        return;
    }
    if (options_.backend == AdBackend::Off) {  // only a rewarded video loads: the bonus screen
        g_presenter->PresentBonus(placement, options_.bonusSeconds, options_.bonusSkipSeconds,
                                  [this, kind](bool granted) { Finish(kind, granted); });
        return;
    }
    // With the default options a rewarded video gets 5 seconds, a splash 0.6 and an interstitial
    // 0.
    const float seconds = kind == AdKind::RewardedVideo ? options_.videoSeconds
                          : kind == AdKind::Splash      ? options_.splashSeconds
                                                        : 0.0f;
    // The callback captures `this`, so the service must outlive an ad that is still up.
    g_presenter->Present(kind, placement, seconds, [this, kind](bool watchedToEnd) { Finish(kind, watchedToEnd); });
}

void LocalAdService::Finish(AdKind kind, bool watchedToEnd) {
    Slot& s = slot(kind);
    // A repeated answer for the same showing stops here, so it can't grant the reward twice.
    if (!s.showing) return;
    s.showing = false;
    if (kind == AdKind::RewardedVideo) {
        if (options_.backend == AdBackend::Off)
            log::Writef("ads: bonus screen %s", watchedToEnd ? "done: reward granted" : "left before its skip: no reward");
        else
            log::Writef("ads: rewarded video %s", watchedToEnd ? "watched to its end" : "closed early: no reward");
        if (watchedToEnd) Tell(notices_.rewarded, kind);
    }
    Tell(notices_.closed, kind);
}

void LocalAdService::Hide(AdKind kind) {
    Slot& s = slot(kind);
    if (kind != AdKind::Banner || !s.showing) return;
    s.showing = false;
    log::Writef("ads: hiding %s", AdKindName(kind));
    if (g_presenter) g_presenter->SetBannerShown(false, {});
    Tell(notices_.closed, kind);
}

IAdService& Ads() { return AdsSlot::Get(); }
void SetAds(std::unique_ptr<IAdService> ads) { AdsSlot::Set(std::move(ads)); }
IAdPresenter* AdPresenter() { return g_presenter; }
void SetAdPresenter(IAdPresenter* presenter) { g_presenter = presenter; }

}  // namespace engine
