/*
 * Adds null-tolerant helpers on top of the shared screen pieces, so a screen with a missing part
 * keeps working.
 */
#include "ui/economy/ScreenKit.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/services/AdRequests.h"

namespace economy_ui {

engine::GameObject* Child(const engine::Component& owner, engine::GameObject* from, std::string_view path) {
    // Returns without logging, since a null starting part was usually reported by the lookup that
    // failed to find it.
    if (!from) return nullptr;
    engine::Transform* t = from->transform().Find(path);
    if (!t) {
        engine::log::Writef("the screen %s has no part %s/%.*s", owner.gameObject().name.c_str(), from->name.c_str(),
                            static_cast<int>(path.size()), path.data());
        return nullptr;
    }
    return &t->gameObject();
}

void OnClick(engine::Component& owner, engine::ui::Button* button, std::function<void()> onClick) {
    if (!button) return;
    owner.Own(button->onClick.Subscribe([f = std::move(onClick)] { f(); }));
}

void SetText(engine::ui::Text* text, std::string_view value) {
    // Writes only on a real change, so callers may set the same text repeatedly.
    if (text && text->text != value) text->text = std::string(value);
}

// The leading :: below selects the global function of the same name, which reports success as a
// bool. This one drops failures and accepts an empty callback.
void ShowRewardedVideo(std::string_view placement, std::function<void()> granted) {
    ::ShowRewardedVideo(placement, [g = std::move(granted)](bool ok) {
        if (ok && g) g();
    });
}

}  // namespace economy_ui
