#pragma once
// The wait of a free-reward button: after each use the button rests for `AddMinutes`, shows
// the time left as minutes and seconds ("29:59"), half transparent and without its
// advertisement badge, and reads "FREE" again once the moment has come. The moment is kept
// under the preference key `_Str`, so waits survive restarts. With `SendNotification`, each
// use also schedules a local notification for that moment.
#include <string>

#include "foundation/settings/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/reactive/Observable.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace engine

class CountdownUI : public engine::Component {
public:
    static constexpr const char* kFreeText = "FREE";
    static constexpr const char* kNotificationText = "Free lotto is ready, come and try your luck!";
    static constexpr const char* kNotificationData = "Free_Lotto_Ready";

    // ---- editor values ----
    std::string _Str;  // preference key of the next free moment
    bool SendNotification = false;
    float AddMinutes = 30.0f;

    // ---- state ----
    DateTime nextDateTime{};
    engine::ReactiveProperty<int> needSeconds;

    // Starts the wait (after the free reward was granted).
    void OnClick();
    // "01:30" for 90 seconds: two-digit minutes and seconds.
    static std::string WaitText(int seconds);
    bool clickable() const;

    void Awake() override;
    void Update() override;

private:
    void UpdateText(int seconds);

    engine::Handle<engine::ui::CanvasGroup> canvasGroup_;
    engine::Handle<engine::GameObject> adsGo_;
    engine::Handle<engine::ui::Button> button_;
    engine::Handle<engine::ui::Text> money_;
    engine::Color baseColor_{1, 1, 1, 1};
    engine::Vector2 lastPos_{};
};
