#pragma once
// The rating popup ("StarsPopup"): asked once, on reaching level 5. Five stars under
// "child/starsHolder" named "Star_0" .. "Star_4", each with its filled look as first child;
// sending with enough stars opens the store listing. Closing destroys the popup for the run.
// While it is up it is drawn over the menu's tab screens (which share its canvas) and the
// play button starts nothing.
#include <memory>

#include "foundation/properties/MyProperty.h"
#include "platform/core/Handle.h"
#include "ui/panels/BasePanel.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class StarsPopup : public BasePanel {
public:
    static constexpr int kAskAtLevel = 5;
    static constexpr float kGrowSeconds = 0.3f;

    engine::Handle<engine::ui::Text> mainText, sendButton, notNowButton, neverButton;
    engine::Handle<engine::GameObject> starsHolder, child;
    engine::Handle<engine::ui::Button> send;
    engine::Handle<engine::ui::Image> image;
    bool openUrl = false;

    // The popup's template is live (active) from its spawn so that it can watch the level.
    void Awake() override;
    void OnEnter() override;
    void Update() override;
    void OnPause() override {}
    void OnResume() override {}
    void OnExit() override {}

    // The popup of the current world is on screen.
    static bool IsUp();

    void SendButtonClick();
    void NotNowButton();
    void NeverButton();
    void StarClicked(engine::GameObject* star);
    void ClosePopup();
    void CloseEvent();

private:
    void ResetStars();
    void KeepOnTop();
    std::unique_ptr<IntProperty> hasPopup_;
};

// The index a star's name ends with after its last "_"; -1 when there is none.
int StarIndexOf(std::string_view starName);
