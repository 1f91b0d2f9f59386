#pragma once
// The stand-in rewarded video: a dark overlay over every screen that counts its seconds down
// and then grants. It sits on its own canvas above the others and swallows the pointer.
#include <functional>

#include "platform/core/Handle.h"
#include "ui/panels/BasePanel.h"

namespace engine::ui {
class Text;
}

class AdOverlayUI : public BasePanel {
public:
    // Shows the overlay for `seconds` of real time, then hides it and calls `done(true)`.
    void Play(float seconds, std::function<void(bool)> done);
    bool playing() const { return static_cast<bool>(done_); }

    void Awake() override;
    void Update() override;

private:
    void ShowSeconds(int seconds);

    engine::Handle<engine::ui::Text> countdown_;
    std::function<void(bool)> done_;
    float remaining_ = 0;
    int shownSecond_ = -1;
};
