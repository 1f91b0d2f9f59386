#pragma once
// The privacy consent view: four pages (Content/View1 .. View4) with two consent switches,
// analytics ("Sdk") and ads ("Ads"), and a corner button ("GDPRBtn") that reopens the
// settings page while consent applies (isGDPR) and is not fully given. While the view is
// shown the whole game is paused (global time scale 0).
//
// Status ("GDPRStatus"): -1 never answered; else bit 0 analytics consent, bit 1 ads consent.
#include <memory>
#include <string>
#include <string_view>

#include "foundation/properties/MyProperty.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
}

class GDPRView : public engine::Component {
public:
    static constexpr int kNeverAnswered = -1;
    static constexpr int kAnalytics = 1;
    static constexpr int kAds = 2;
    static constexpr int kBoth = 3;
    static constexpr int kPageCount = 4;
    static constexpr float kFirstShowDelay = 0.05f;
    static constexpr const char* kTemplate = "ui/GDPRView";

    static inline engine::Handle<GDPRView> Instance;

    engine::Handle<engine::GameObject> View1, View2, View3, View4;
    engine::Handle<engine::GameObject> BtnSdkObj, BtnSdkUnObj, BtnAdsObj, BtnAdsUnObj;
    engine::Handle<engine::GameObject> Content, GDPRBtn;
    std::unique_ptr<IntProperty> Status;

    void Awake() override;
    void OnDestroy() override;

    void Show(int index, bool isHandleAds);
    void Hide();
    void OnClickSdk(bool isCan);
    void OnClickAds(bool isCan);
    void OnClickAgree3();
    void OnClickAgree();
    void OnClickNext(int step);
    void OnClickLink(std::string idStr, std::string url, int id);

    // The page shown (1 to 4); 0 while hidden.
    int shownPage() const;

private:
    void FindParts();
    void BindControls();
    void ShowConsent(int status);
    void RefreshButton();
    engine::GameObject* Page(int step) const;
};
