#pragma once
// What the local ad and purchase services show in the window, drawn with the interface
// toolkit on a canvas above every other: a rewarded video as a dimmed overlay that counts its
// seconds down and completes by itself (its close button forfeits the reward), the
// desktop's bonus screen in its place when ads are off (labelled as no ad, its skip offered
// after a few seconds, the reward granted either way), an interstitial as a closable overlay, the banner as a strip along the bottom,
// a purchase as a confirm/cancel dialog, and the game's notices and questions to the player
// (PlayerNotice.h) as a message box. The splash only shows the game's name for a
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
#include "platform/services/PlayerNotice.h"
#include "platform/services/Purchases.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Text;
class Button;
class Image;

class ServiceOverlays final : public Component, public IAdPresenter, public IPurchaseConfirmer, public IPlayerNotice {
public:
    static constexpr int kSortingOrder = 1000;

    static ServiceOverlays* Install(World& world);

    // IAdPresenter
    void Present(AdKind kind, std::string_view placement, float seconds, std::function<void(bool)> done) override;
    void SetBannerShown(bool shown, std::string_view text) override;
    void PresentBonus(std::string_view placement, float seconds, float skipSeconds, std::function<void(bool)> done) override;
    // IPurchaseConfirmer
    void Ask(const Product& product, std::function<void(bool confirmed)> answer) override;
    // IPlayerNotice
    void Tell(std::string_view text) override;
    void Ask(std::string_view question, std::string_view yes, std::function<void(bool)> answer) override;

    // Tests and the window's keyboard: what the buttons do.
    void CloseAd();
    void AnswerPurchase(bool confirmed);
    // The message box's buttons: yes (only for a question) and no / OK.
    void AnswerNotice(bool yes);
    bool noticeShowing() const;
    bool adShowing() const { return static_cast<bool>(adDone_); }
    bool bonusShowing() const { return adShowing() && bonus_; }
    bool skipOffered() const;
    bool purchaseAsked() const { return static_cast<bool>(purchaseAnswer_); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void BuildNotice(Transform* root);
    void ShowNotice(std::string_view text, std::string_view yes, std::function<void(bool)> answer);
    void FinishAd(bool watchedToEnd);
    void ShowSecondsLeft();
    void Open(AdKind kind, std::string title, float seconds, std::function<void(bool)> done);

    Handle<GameObject> adLayer_, adClose_, banner_, dialog_, notice_, noticeYes_, noticeNo_;
    Handle<Image> adDim_;
    Handle<Text> adTitle_, adCountdown_, adCloseLabel_, bannerText_, dialogText_, noticeText_, noticeYesLabel_,
        noticeNoLabel_;
    std::function<void(bool)> noticeAnswer_;
    std::function<void(bool)> adDone_;
    std::function<void(bool)> purchaseAnswer_;
    AdKind adKind_ = AdKind::RewardedVideo;
    float secondsLeft_ = 0;
    bool bonus_ = false;
    float bonusElapsed_ = 0, bonusSkipAt_ = 0;
    int shownSecond_ = -1;
};

}  // namespace engine::ui
