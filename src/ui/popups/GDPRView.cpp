/*
 * Runs the consent pages as a small state machine around one status value. Buttons either change
 * the page through OnClickNext or write Status, and the subscription to Status redraws the
 * switches, so the click handlers never touch them. Show stops the game's time and Hide starts it
 * again, so each way out of the view has to go through Hide.
 */
#include "ui/popups/GDPRView.h"

#include "foundation/settings/KeyCatalogue.h"
#include "platform/core/World.h"
#include "platform/services/UrlOpener.h"
#include "services/SDKInit.h"
#include "ui/common/ScreenParts.h"
#include "ui/popups/PublisherLinks.h"

namespace {
// The first test is needed because -1 has every bit set: without it, never answered would read as
// both consents given.
bool Has(int status, int bit) { return status != GDPRView::kNeverAnswered && (status & bit) != 0; }
}  // namespace

void GDPRView::Awake() {
    Instance = this;
    Status = std::make_unique<IntProperty>(std::string(PrefKeys::GDPRStatus.name), PrefKeys::GDPRStatus.defaultValue);
    FindParts();
    BindControls();
    // Runs the full Hide, so the view starts closed and the time scale is set to 1 here too.
    Hide();
    Own(SDKInit::isGDPR().Subscribe([this](bool applies) {
        RefreshButton();
        // Anything but 3 counts as unfinished, so a partial answer of 0, 1 or 2 brings up the
        // first page again, just like -1.
        if (applies && Status->Value() != kBoth) Invoke(kFirstShowDelay, [this] { Show(1, true); });
    }));
    Own(Status->Property.Subscribe([this](int status) { ShowConsent(status); }));
}

void GDPRView::OnDestroy() {
    // Another view may have put itself in Instance since; its handle must then stay.
    if (Instance == this) Instance.Reset();
}

void GDPRView::FindParts() {
    Content = screen::Child(*this, "Content");
    GDPRBtn = screen::Child(*this, "GDPRBtn");
    View1 = screen::Child(*this, "Content/View1");
    View2 = screen::Child(*this, "Content/View2");
    View3 = screen::Child(*this, "Content/View3");
    View4 = screen::Child(*this, "Content/View4");
    BtnSdkObj = screen::Child(*this, "Content/View3/Sdk/On");
    BtnSdkUnObj = screen::Child(*this, "Content/View3/Sdk/Off");
    BtnAdsObj = screen::Child(*this, "Content/View3/Ads/On");
    BtnAdsUnObj = screen::Child(*this, "Content/View3/Ads/Off");
}

void GDPRView::BindControls() {
    screen::WireButton(*this, "GDPRBtn", [this] { Show(3, false); });
    screen::WireButton(*this, "Content/View1/Agree", [this] { OnClickAgree(); });
    screen::WireButton(*this, "Content/View1/Settings", [this] { OnClickNext(2); });
    screen::WireButton(*this, "Content/View2/Next", [this] { OnClickNext(3); });
    // The argument is the state wanted after the press: the On object is visible while consent is
    // given, so pressing it withdraws consent.
    screen::WireButton(*this, "Content/View3/Sdk/On", [this] { OnClickSdk(false); });
    screen::WireButton(*this, "Content/View3/Sdk/Off", [this] { OnClickSdk(true); });
    screen::WireButton(*this, "Content/View3/Ads/On", [this] { OnClickAds(false); });
    screen::WireButton(*this, "Content/View3/Ads/Off", [this] { OnClickAds(true); });
    screen::WireButton(*this, "Content/View3/Agree", [this] { OnClickAgree3(); });
    screen::WireButton(*this, "Content/View4/Agree", [this] { OnClickAgree(); });
    screen::WireButton(*this, "Content/View4/Back", [this] { OnClickNext(3); });
    const PublisherLinks& links = PublisherLinks::Loaded();
    screen::WireButton(*this, "Content/View2/Privacy", [this, url = links.privacyPolicy] {
        OnClickLink("privacy", url, 0);
    });
    screen::WireButton(*this, "Content/View2/Terms", [this, url = links.termsOfUse] { OnClickLink("terms", url, 1); });
}

engine::GameObject* GDPRView::Page(int step) const {
    switch (step) {
        case 1: return View1.Get();
        case 2: return View2.Get();
        case 3: return View3.Get();
        case 4: return View4.Get();
        default: return nullptr;
    }
}

int GDPRView::shownPage() const {
    // Hiding the view switches off only Content and leaves the pages' own flags set, so Content
    // has to be tested first.
    if (Content.IsEmpty() || !Content->activeSelf()) return 0;
    for (int step = 1; step <= kPageCount; ++step)
        if (engine::GameObject* page = Page(step); page && page->activeSelf()) return step;
    return 0;
}

void GDPRView::Show(int index, bool) {
    world().SetTimeScale(0);
    screen::SetShown(GDPRBtn.Get(), false);
    screen::SetShown(Content.Get(), true);
    OnClickNext(index);
}

// Shows one page and hides the others; a step outside 1 to 4 hides them all.
void GDPRView::OnClickNext(int step) {
    for (int page = 1; page <= kPageCount; ++page) screen::SetShown(Page(page), page == step);
}

void GDPRView::OnClickSdk(bool isCan) {
    int status = Status->Value();
    // The -1 is replaced before the bit work, since -1 | 1 would stay -1. Starting from 2,
    // switching analytics on gives 3 and switching it off gives 2.
    if (status == kNeverAnswered) status = kAds;
    Status->SetValue(isCan ? (status | kAnalytics) : (status & ~kAnalytics));
}

void GDPRView::OnClickAds(bool isCan) {
    int status = Status->Value();
    if (status == kNeverAnswered) status = kAnalytics;
    Status->SetValue(isCan ? (status | kAds) : (status & ~kAds));
}

void GDPRView::OnClickAgree3() {
    const int status = Status->Value();
    // Only 0, 1 and 2 lead to page 4; -1 and 3 finish at once with both consents.
    if (status == kNeverAnswered || status == kBoth) OnClickAgree();
    else OnClickNext(4);
}

void GDPRView::OnClickAgree() {
    // Written before Hide, because Hide refreshes the corner button from this value and would show
    // it again for a lower one.
    Status->SetValue(kBoth);
    Hide();
}

void GDPRView::Hide() {
    world().SetTimeScale(1);
    RefreshButton();
    screen::SetShown(Content.Get(), false);
}

void GDPRView::RefreshButton() {
    screen::SetShown(GDPRBtn.Get(), Status && Status->Value() != kBoth && SDKInit::isGDPR().Value());
}

void GDPRView::ShowConsent(int status) {
    screen::SetShown(BtnSdkObj.Get(), Has(status, kAnalytics));
    screen::SetShown(BtnSdkUnObj.Get(), !Has(status, kAnalytics));
    screen::SetShown(BtnAdsObj.Get(), Has(status, kAds));
    screen::SetShown(BtnAdsUnObj.Get(), !Has(status, kAds));
}

void GDPRView::OnClickLink(std::string, std::string url, int) { engine::OpenUrl(url); }
