/*
 * Builds one canvas holding an ad layer, a banner strip and a purchase dialog, all hidden, and
 * registers itself as ad presenter and purchase confirmer. A request stores its callback and shows
 * its layer; a stored callback is also the sign that an ad or a question is open. Buttons, the
 * Escape key and the countdown in Update lead to FinishAd or AnswerPurchase, which hide the layer
 * and hand the result to the callback. Ads and the bonus screen share one layer, so Open resets
 * what the last one left behind.
 */
#include "platform/ui/ServiceOverlays.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine::ui {

namespace {

const Color kDim{0.02f, 0.02f, 0.05f, 0.94f};
const Color kPanel{0.16f, 0.18f, 0.28f, 1};
const Color kAccept{0.2f, 0.68f, 0.32f, 1};
const Color kDecline{0.62f, 0.22f, 0.22f, 1};

// Sizes follow the anchors: with equal anchors `size` is the node's own size, while anchors {0, 0}
// to {1, 1} with a zero size cover the whole parent.
GameObject* Node(World& world, const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                 Vector2 size, Vector2 position) {
    GameObject* o = world.CreateObject(name, parent);
    RectTransform& r = EnsureRect(*o);
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.sizeDelta = size;
    r.anchoredPosition = position;
    return o;
}

Image* Fill(GameObject* o, Color color, const char* sprite = "") {
    auto* image = o->AddComponent<Image>();
    image->color = color;
    image->sprite = sprite;
    return image;
}

Text* Label(World& world, Transform* parent, const char* name, int size, Vector2 position, Vector2 box) {
    GameObject* o = Node(world, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, box, position);
    auto* text = o->AddComponent<Text>();
    text->fontSize = size;
    text->alignment = TextAnchor::MiddleCenter;
    // Labels never take the pointer. The splash depends on this: it only turns off the dim's
    // raycastTarget, and a label that caught presses would still block the menu beneath.
    text->raycastTarget = false;
    return text;
}

Button* ButtonWith(World& world, Transform* parent, const char* name, const char* label, Color color, Vector2 position,
                   Vector2 size) {
    GameObject* o = Node(world, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
    Fill(o, color, "UI/Button");
    auto* button = o->AddComponent<Button>();
    Text* text = Label(world, &o->transform(), "Label", 30, {0, 0}, size);
    text->text = label;
    return button;
}

const char* TitleOf(AdKind kind) {
    switch (kind) {
        case AdKind::RewardedVideo: return "激励视频 · Rewarded video\n看完得奖励 · Reward at the end";
        case AdKind::Interstitial: return "插页广告 · Advertisement";
        case AdKind::Splash: return "夜逃 · Night Chase";
        case AdKind::Banner: break;
    }
    // Reached by Banner, which has no overlay title of its own, and by any value outside the enum.
    return "广告 · Ad";
}

}  // namespace

ServiceOverlays* ServiceOverlays::Install(World& world) {
    GameObject* holder = world.CreateObject("ServiceOverlays");
    world.MarkPersistent(holder);
    return holder->AddComponent<ServiceOverlays>();
}

// The objects are built before registering, so a request that arrives through either service finds
// its labels and layers in place.
void ServiceOverlays::Awake() {
    Build();
    SetAdPresenter(this);
    SetPurchaseConfirmer(this);
}

void ServiceOverlays::Build() {
    World& w = world();
    GameObject* canvas = w.CreateObject("ServiceCanvas", &transform());
    EnsureRect(*canvas);
    canvas->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    canvas->AddComponent<CanvasScaler>()->screenMatchMode = ScreenMatchMode::Expand;  // whole in any window
    Transform* root = &canvas->transform();

    GameObject* ad = Node(w, "AdOverlay", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    adDim_ = Fill(ad, kDim);  // swallows the pointer while shown
    adTitle_ = Label(w, &ad->transform(), "Title", 44, {0, -150}, {900, 140});
    adCountdown_ = Label(w, &ad->transform(), "Countdown", 96, {0, 20}, {400, 140});
    Button* close = ButtonWith(w, &ad->transform(), "Close", "关闭 · Close", kDecline, {0, 200}, {260, 72});
    // The callback captures this, so the subscription must not outlive the component; Own is
    // handed each one made here.
    Own(close->onClick.Subscribe([this] { CloseAd(); }));
    adClose_ = &close->gameObject();
    // Kept because the button is shared: Present and PresentBonus each write their own caption on
    // it.
    adCloseLabel_ = close->gameObject().GetComponentInChildren<Text>();
    ad->SetActive(false);
    adLayer_ = ad;

    // Anchored along the parent's bottom edge with the pivot at its middle: a height of 56 and an
    // offset of -28 put the centre 28 units above the edge, so the strip fills exactly the bottom
    // 56 units.
    GameObject* strip = Node(w, "Banner", root, {0, 1}, {1, 1}, {0, 56}, {0, -28});
    Fill(strip, {0.95f, 0.8f, 0.25f, 1});
    bannerText_ = Label(w, &strip->transform(), "Text", 24, {0, 0}, {1200, 50});
    bannerText_->color = {0.1f, 0.08f, 0.02f, 1};
    strip->SetActive(false);
    banner_ = strip;

    GameObject* dialog = Node(w, "PurchaseDialog", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Covers the whole canvas behind the box, so the dialog dims everything around it.
    Fill(dialog, {0, 0, 0, 0.6f});
    GameObject* box = Node(w, "Box", &dialog->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {620, 340}, {0, 0});
    Fill(box, kPanel, "UI/Panel");
    dialogText_ = Label(w, &box->transform(), "Text", 34, {0, -60}, {560, 150});
    Button* buy = ButtonWith(w, &box->transform(), "Buy", "购买 · Buy", kAccept, {-140, 100}, {240, 72});
    Button* cancel = ButtonWith(w, &box->transform(), "Cancel", "取消 · Cancel", kDecline, {140, 100}, {240, 72});
    Own(buy->onClick.Subscribe([this] { AnswerPurchase(true); }));
    Own(cancel->onClick.Subscribe([this] { AnswerPurchase(false); }));
    dialog->SetActive(false);
    dialog_ = dialog;
}

void ServiceOverlays::Present(AdKind kind, std::string_view placement, float seconds, std::function<void(bool)> done) {
    bonus_ = false;
    // The placement is the game's own id for the request: it stays in the log, the player
    // reads what the overlay is.
    log::Writef("ads: overlay for %.*s", static_cast<int>(placement.size()), placement.data());
    Open(kind, TitleOf(kind), seconds, std::move(done));
    // Written on every request, since an earlier bonus screen may have left its skip caption on
    // the button.
    if (Text* label = adCloseLabel_.Get()) label->text = "关闭 · Close";
}

// No ad behind it: the player waits a moment for the reward and may skip the rest.
void ServiceOverlays::PresentBonus(std::string_view /*placement*/, float seconds, float skipSeconds,
                                   std::function<void(bool)> done) {
    bonus_ = true;
    bonusElapsed_ = 0;
    // The skip can come no later than the end: a skipSeconds of 5 with seconds of 3 offers it at
    // 3. The bonus fields must be set before Open, which already draws the first countdown from
    // them.
    bonusSkipAt_ = std::min(skipSeconds, seconds);
    const int skip = static_cast<int>(std::ceil(bonusSkipAt_));
    Open(AdKind::RewardedVideo,
         "奖励 · Bonus\n没有广告：" + std::to_string(skip) + " 秒后可跳过并领取 · no ad: skip after " + std::to_string(skip) +
             " s and take the reward",
         seconds, std::move(done));
    if (Text* label = adCloseLabel_.Get()) label->text = "跳过 · Skip";
    // Has to follow Open, which shows the close button for everything but the splash. The button
    // stays hidden until Update sees the skip time pass, unless there is no wait at all.
    if (adClose_) adClose_->SetActive(bonusSkipAt_ <= 0);
    log::Write("ads: bonus screen shown");
}

bool ServiceOverlays::skipOffered() const { return bonusShowing() && bonusElapsed_ >= bonusSkipAt_; }

void ServiceOverlays::Open(AdKind kind, std::string title, float seconds, std::function<void(bool)> done) {
    // The earlier ad ends as not watched before its callback is overwritten; otherwise its caller
    // would never hear back. FinishAd also hides the layer, which is shown again at the end of
    // this method.
    if (adDone_) FinishAd(false);  // one at a time
    adKind_ = kind;
    adDone_ = std::move(done);
    secondsLeft_ = seconds;
    // No countdown reaches -1, so the first number is written even when the previous ad stopped on
    // the same second.
    shownSecond_ = -1;
    if (Text* t = adTitle_.Get()) t->text = std::move(title);
    ShowSecondsLeft();
    // The splash only shows the game's name while the menu comes up: it takes no input.
    const bool splash = kind == AdKind::Splash;
    if (Image* dim = adDim_.Get()) dim->raycastTarget = !splash;
    if (adClose_) adClose_->SetActive(!splash);
    // ShowSecondsLeft leaves the text alone for a splash, so a number left by an earlier video is
    // cleared here.
    if (Text* countdown = adCountdown_.Get(); countdown && splash) countdown->text = "";
    if (adLayer_) adLayer_->SetActive(true);
}

void ServiceOverlays::ShowSecondsLeft() {
    Text* countdown = adCountdown_.Get();
    if (!countdown) return;
    // Only a video and the splash count down; an interstitial waits for its close button.
    if (adKind_ == AdKind::Interstitial) {
        countdown->text = "";
        return;
    }
    if (adKind_ == AdKind::Splash) return;
    // The bonus screen counts down to its skip, then shows nothing but the skip button.
    const float left = bonus_ ? std::max(0.0f, bonusSkipAt_ - bonusElapsed_) : secondsLeft_;
    // Rounded up, so 4.2 seconds left reads 5 and the last fraction of a second still reads 1. The
    // text is then rewritten only when the whole second changes.
    const int second = static_cast<int>(std::ceil(left));
    if (bonus_ && second == 0) {
        countdown->text = "";
        return;
    }
    if (second == shownSecond_) return;
    shownSecond_ = second;
    countdown->text = std::to_string(second);
}

void ServiceOverlays::Update() {
    // Esc is the close button, for a player without a mouse.
    if (adDone_ && Input::GetKeyDown(Key::Escape)) {
        CloseAd();
        return;
    }
    // An interstitial has no timer: it stays until CloseAd, a newer request or destruction ends
    // it.
    if (!adDone_ || adKind_ == AdKind::Interstitial) return;
    secondsLeft_ -= world().time().unscaledDeltaTime;
    if (bonus_) {
        bonusElapsed_ += world().time().unscaledDeltaTime;
        // Tested after bonusElapsed_ has grown, so the button appears in the same frame the skip
        // time is reached. The activeSelf check makes this happen, and be logged, once per screen.
        if (adClose_ && !adClose_->activeSelf() && skipOffered()) {
            adClose_->SetActive(true);
            log::Write("ads: bonus screen: skip offered");
        }
    }
    // Running out counts as watched to the end, for the bonus screen too. Returning here keeps a
    // finished video from showing 0.
    if (secondsLeft_ <= 0) {
        FinishAd(true);
        return;
    }
    ShowSecondsLeft();
}

void ServiceOverlays::CloseAd() {
    if (!adDone_) return;
    // Closing a video before its end forfeits the reward, as does leaving the bonus screen before
    // its skip is offered; closing anything else is its end.
    if (bonus_) return FinishAd(skipOffered());
    // True for an interstitial or a splash, false for a rewarded video, whose full run is reported
    // by Update instead.
    FinishAd(adKind_ != AdKind::RewardedVideo);
}

void ServiceOverlays::FinishAd(bool watchedToEnd) {
    if (adLayer_) adLayer_->SetActive(false);
    // The callback is moved out before it runs, so adShowing() is already false inside it and it
    // may present another ad. Clearing adDone_ after the call would wipe out that new request.
    if (auto done = std::exchange(adDone_, nullptr)) done(watchedToEnd);
}

// The strip stands where a real banner would; the unit id and placement stay in the log, since a
// player has no use for them.
void ServiceOverlays::SetBannerShown(bool shown, std::string_view /*description*/) {
    if (Text* t = bannerText_.Get(); t && shown) t->text = "广告 · Ad   banner space";
    if (banner_) banner_->SetActive(shown);
}

void ServiceOverlays::Ask(const Product& product, std::function<void(bool confirmed)> answer) {
    // A question still open is answered as declined first. This must precede storing the new
    // answer and showing the dialog, because AnswerPurchase clears the one and hides the other.
    if (purchaseAnswer_) AnswerPurchase(false);
    purchaseAnswer_ = std::move(answer);
    if (Text* t = dialogText_.Get()) t->text = product.title + "\n" + product.price;
    if (dialog_) dialog_->SetActive(true);
}

void ServiceOverlays::AnswerPurchase(bool confirmed) {
    if (dialog_) dialog_->SetActive(false);
    // Emptied before the call, as in FinishAd, so the answer may itself ask about another product;
    // with no question open nothing is called.
    if (auto answer = std::exchange(purchaseAnswer_, nullptr)) answer(confirmed);
}

// Each registration is withdrawn only if it still points here, so a presenter or confirmer set
// later stays in place. Pending callbacks then get false, leaving no caller waiting.
void ServiceOverlays::OnDestroy() {
    if (AdPresenter() == this) SetAdPresenter(nullptr);
    if (PurchaseConfirmer() == this) SetPurchaseConfirmer(nullptr);
    if (auto done = std::exchange(adDone_, nullptr)) done(false);
    if (auto answer = std::exchange(purchaseAnswer_, nullptr)) answer(false);
}

}  // namespace engine::ui
