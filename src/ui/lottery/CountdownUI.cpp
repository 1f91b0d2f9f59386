/*
 * Turns a stored moment into whole seconds left and draws the button from that number. Update
 * feeds needSeconds each frame, and the subscription made in Awake passes its value on to
 * UpdateText. OnClick only moves and saves the moment, so the label and the button follow at the
 * next Update.
 */
#include "ui/lottery/CountdownUI.h"

#include <cstdio>

#include "foundation/settings/DateTimeText.h"
#include "foundation/settings/PrefsTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Notifications.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/economy/ScreenKit.h"

namespace {
constexpr float kWaitingAlpha = 0.5f;
}

// Minutes are not carried into hours: 3600 seconds read "60:00".
std::string CountdownUI::WaitText(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

void CountdownUI::Awake() {
    canvasGroup_ = economy_ui::Part<engine::ui::CanvasGroup>(*this, "bgs");
    adsGo_ = economy_ui::Child(*this, "bgs/ads");
    button_ = gameObject().GetComponent<engine::ui::Button>();
    money_ = economy_ui::Part<engine::ui::Text>(*this, "money");
    if (engine::ui::Text* text = money_.Get()) {
        // The look is saved before the subscription below, because UpdateText overwrites colour
        // and position while waiting and restores them from here.
        baseColor_ = text->color;
        lastPos_ = engine::ui::EnsureRect(text->gameObject()).anchoredPosition;
    }
    nextDateTime = PrefsTime::GetDateTime(_Str, LocalClock::Now());
    Own(needSeconds.Subscribe([this](const int& seconds) { UpdateText(seconds); }));
}

void CountdownUI::Update() {
    const DateTime now = LocalClock::Now();
    // A moment already past counts as 0, not as a negative number, since clickable() tests for
    // exactly 0.
    needSeconds.SetValue(nextDateTime <= now ? 0 : static_cast<int>((nextDateTime - now).count()));
    if (engine::ui::Button* b = button_.Get()) b->interactable = clickable();
}

bool CountdownUI::clickable() const { return needSeconds.Value() == 0; }

void CountdownUI::UpdateText(int seconds) {
    engine::ui::Text* text = money_.Get();
    engine::ui::CanvasGroup* group = canvasGroup_.Get();
    if (seconds <= 0) {
        if (group) group->alpha = 1;
        if (text) {
            text->text = kFreeText;
            text->color = baseColor_;
            engine::ui::EnsureRect(text->gameObject()).anchoredPosition = lastPos_;
        }
        economy_ui::SetShown(adsGo_.Get(), true);
        return;
    }
    if (group) group->alpha = kWaitingAlpha;
    if (text) {
        text->text = WaitText(seconds);
        text->color = engine::Color::White();
        // Only x changes during the wait: a saved position of {40, 12} becomes {0, 12}.
        engine::ui::EnsureRect(text->gameObject()).anchoredPosition = {0, lastPos_.y};
    }
    economy_ui::SetShown(adsGo_.Get(), false);
}

void CountdownUI::OnClick() {
    // Fractions of a second are cut off: 30 minutes give 1800 seconds, 0.01 minutes give 0.
    nextDateTime = LocalClock::Now() + std::chrono::seconds(static_cast<long long>(AddMinutes * 60.0f));
    PrefsTime::SetDateTime(_Str, nextDateTime);
    if (!SendNotification || AddMinutes <= 0) return;
    engine::LocalNotification n;
    n.at = FormatDateTime(nextDateTime);
    n.secondsFromNow = static_cast<std::int64_t>(AddMinutes * 60.0f);
    n.text = kNotificationText;
    n.data = kNotificationData;
    engine::Notifications().Schedule(n);
}
