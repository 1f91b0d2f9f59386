#pragma once
// The ad-mediation service: a bottom banner, interstitials, rewarded videos and a splash ad,
// each loaded by its ad unit id and shown for a placement, answering through notices.
// Main thread only; notices run on the main thread, possibly inside the call that caused them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class AdKind { Banner, Interstitial, RewardedVideo, Splash };
inline constexpr int kAdKindCount = 4;
const char* AdKindName(AdKind kind);  // "banner", "interstitial", "rewarded video", "splash"

// What the service tells its user. Any of them may be left empty.
struct AdNotices {
    std::function<void(AdKind)> loaded;
    std::function<void(AdKind, std::string_view error)> failed;
    // `description` is the shown ad's text (network, unit, placement), for impression reports.
    std::function<void(AdKind, std::string_view description)> shown;
    std::function<void(AdKind)> clicked;
    std::function<void(AdKind)> closed;
    // A rewarded video was watched to its end; comes before its `closed`.
    std::function<void(AdKind)> rewarded;
};

struct AdServiceSetup {
    std::string applicationId;
    std::string channel;  // the user segment's channel
    bool consentGiven = true;
    bool logging = false;
};

class IAdService {
public:
    virtual ~IAdService() = default;
    virtual void Initialize(const AdServiceSetup& setup) = 0;
    virtual void SetNotices(AdNotices notices) = 0;
    // Asks for an ad of `kind` from `unitId`; answers with `loaded` or `failed`.
    virtual void Load(AdKind kind, std::string_view unitId) = 0;
    virtual bool IsLoaded(AdKind kind) const = 0;
    // Shows the loaded ad of `kind` for `placement` (nothing when none is loaded). A shown
    // interstitial or video is used up: load the next one after `closed`.
    virtual void Show(AdKind kind, std::string_view placement) = 0;
    // Takes the banner away (other kinds close themselves).
    virtual void Hide(AdKind kind) = 0;
    virtual bool IsShowing(AdKind kind) const = 0;
};

// How a shown ad reaches the player's eyes. The window installs one that draws overlays; with
// none (headless runs) every ad completes at once, a rewarded video as watched to its end.
class IAdPresenter {
public:
    virtual ~IAdPresenter() = default;
    // Puts up `kind` for `placement` and calls `done` once, when the player closes it;
    // `watchedToEnd` tells whether a video ran its whole length. `seconds` is its length.
    virtual void Present(AdKind kind, std::string_view placement, float seconds,
                         std::function<void(bool watchedToEnd)> done) = 0;
    // Shows or hides the banner strip.
    virtual void SetBannerShown(bool shown, std::string_view text) = 0;
    // Puts up the desktop's bonus screen in place of a rewarded video: no ad, clearly labelled,
    // skippable after `skipSeconds`, ending by itself after `seconds`; `done(true)` grants the
    // reward either way, `done(false)` means the player backed out before the skip was offered.
    virtual void PresentBonus(std::string_view placement, float seconds, float skipSeconds,
                              std::function<void(bool granted)> done) {
        (void)skipSeconds;
        Present(AdKind::RewardedVideo, placement, seconds, std::move(done));
    }
};

// Which ads a run has. Off (the desktop's default: there is no ad network on a desktop):
// banners, interstitials and the splash never load ("no ad loaded"), and a rewarded video the
// player asks for is the bonus screen. Local: stand-ins for every kind, for tests and showing.
enum class AdBackend { Off, Local };
const char* AdBackendName(AdBackend backend);  // "off", "local"

// The local backend: loads succeed at once (or fail at once when set to), ads are shown by the
// installed presenter; with the backend off, only rewarded videos load, and show as the bonus
// screen. Every load, show and outcome is one log line ("ads: ...").
class LocalAdService final : public IAdService {
public:
    struct Options {
        bool failLoads = false;     // every load fails: exercises the retry path
        float videoSeconds = 5.0f;  // the rewarded video's length
        float splashSeconds = 0.6f;
        AdBackend backend = AdBackend::Local;
        bool backendChosen = false;     // the command line chose it: the settings leave it
        float bonusSeconds = 15.0f;     // the bonus screen's length, with the backend off
        float bonusSkipSeconds = 5.0f;  // when its skip is offered
    };
    LocalAdService() = default;
    explicit LocalAdService(Options options) : options_(options) {}

    void Initialize(const AdServiceSetup& setup) override;
    void SetNotices(AdNotices notices) override { notices_ = std::move(notices); }
    void Load(AdKind kind, std::string_view unitId) override;
    bool IsLoaded(AdKind kind) const override { return slot(kind).loaded; }
    void Show(AdKind kind, std::string_view placement) override;
    void Hide(AdKind kind) override;
    bool IsShowing(AdKind kind) const override { return slot(kind).showing; }

    Options& options() { return options_; }
    int loadCount(AdKind kind) const { return slot(kind).loads; }
    int showCount(AdKind kind) const { return slot(kind).shows; }

private:
    struct Slot {
        std::string unitId;
        bool loaded = false;
        bool showing = false;
        int loads = 0;
        int shows = 0;
    };
    Slot& slot(AdKind kind) { return slots_[static_cast<int>(kind)]; }
    const Slot& slot(AdKind kind) const { return slots_[static_cast<int>(kind)]; }
    void Finish(AdKind kind, bool watchedToEnd);

    Options options_;
    AdServiceSetup setup_;
    AdNotices notices_;
    Slot slots_[kAdKindCount];
};

IAdService& Ads();
// Installs the ad service; nullptr restores a fresh LocalAdService.
void SetAds(std::unique_ptr<IAdService> ads);
// The presenter the local backend shows ads with; null: ads complete at once.
IAdPresenter* AdPresenter();
void SetAdPresenter(IAdPresenter* presenter);  // not owned

}  // namespace engine
