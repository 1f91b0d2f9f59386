#pragma once
// What the local ad and purchase services show in the window, drawn with the interface
// toolkit on a canvas above every other: a rewarded video as a dimmed overlay that counts its
// seconds down and completes by itself (its close button forfeits the reward), the
// desktop's bonus screen in its place when ads are off (labelled as no ad, its skip offered
// after a few seconds, the reward granted either way), an interstitial as a closable overlay, the banner as a strip along the bottom,
// and a purchase as a confirm/cancel dialog. The splash only shows the game's name for a
// moment and lets input through to the menu coming up beneath it. Time runs on real seconds, so a frozen game does
// not hold a video up.
//
//   engine::ui::ServiceOverlays::Install(world);   // once per world, in the window only
//
// Installing makes it the ads' presenter and the purchases' confirmer; destroying it (with
// its world) takes it out again, and anything still showing ends as closed or cancelled.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/services/Ads.h"
#include "platform/services/Purchases.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Text;
class Button;
class Image;

class ServiceOverlays final : public Component, public IAdPresenter, public IPurchaseConfirmer {
public:
    static constexpr int kSortingOrder = 1000;

    static ServiceOverlays* Install(World& world);

    // IAdPresenter
    void Present(AdKind kind, std::string_view placement, float seconds, std::function<void(bool)> done) override;
    void SetBannerShown(bool shown, std::string_view text) override;
    void PresentBonus(std::string_view placement, float seconds, float skipSeconds, std::function<void(bool)> done) override;
    // IPurchaseConfirmer
    void Ask(const Product& product, std::function<void(bool confirmed)> answer) override;

    // Tests and the window's keyboard: what the buttons do.
    void CloseAd();
    void AnswerPurchase(bool confirmed);
    bool adShowing() const { return static_cast<bool>(adDone_); }
    bool bonusShowing() const { return adShowing() && bonus_; }
    bool skipOffered() const;
    bool purchaseAsked() const { return static_cast<bool>(purchaseAnswer_); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void FinishAd(bool watchedToEnd);
    void ShowSecondsLeft();
    void Open(AdKind kind, std::string title, float seconds, std::function<void(bool)> done);

    Handle<GameObject> adLayer_, adClose_, banner_, dialog_;
    Handle<Image> adDim_;
    Handle<Text> adTitle_, adCountdown_, adCloseLabel_, bannerText_, dialogText_;
    std::function<void(bool)> adDone_;
    std::function<void(bool)> purchaseAnswer_;
    AdKind adKind_ = AdKind::RewardedVideo;
    float secondsLeft_ = 0;
    bool bonus_ = false;
    float bonusElapsed_ = 0, bonusSkipAt_ = 0;
    int shownSecond_ = -1;
};

}  // namespace engine::ui
