/*
 * Counts down a timed overlay and then reports true to the callback given to Play; a stored
 * callback is what marks it as running.
 */
#include "ui/services/AdOverlayUI.h"

#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

void AdOverlayUI::Awake() {
    if (engine::Transform* t = transform().Find("Box/Countdown"))
        countdown_ = t->gameObject().GetComponent<engine::ui::Text>();
}

void AdOverlayUI::Play(float seconds, std::function<void(bool)> done) {
    done_ = std::move(done);
    remaining_ = seconds;
    shownSecond_ = -1;
    Show();
    ShowSeconds(static_cast<int>(std::ceil(seconds)));
}

void AdOverlayUI::Update() {
    if (!done_) return;
    remaining_ -= world().time().unscaledDeltaTime;
    if (remaining_ > 0) {
        // Rounded up: 4.2 s left shows 5, and 0 is not shown while time is left.
        ShowSeconds(static_cast<int>(std::ceil(remaining_)));
        return;
    }
    // Taken out and cleared before the call, so the callback can start another Play without losing
    // it.
    std::function<void(bool)> done = std::move(done_);
    done_ = nullptr;
    Hide();
    done(true);
}

void AdOverlayUI::ShowSeconds(int seconds) {
    if (seconds == shownSecond_) return;
    shownSecond_ = seconds;
    if (engine::ui::Text* text = countdown_.Get()) {
        char line[16];
        std::snprintf(line, sizeof line, "%d", seconds);
        text->text = line;
    }
}
