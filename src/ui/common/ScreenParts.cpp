/*
 * Implements the part lookup, button wiring and scale effects the screens share. The three effects
 * first end the tweens on their object and reset its scale, so the last one started wins. Null
 * objects are ignored, which lets callers pass on a failed lookup unchecked.
 */
#include "ui/common/ScreenParts.h"

#include "platform/core/Log.h"
#include "platform/schedule/Tweens.h"

namespace screen {

engine::GameObject* Child(const engine::Component& owner, std::string_view path) {
    engine::Transform* found = owner.transform().Find(path);
    if (!found) {
        engine::log::Writef("the screen %s has no part %.*s", owner.gameObject().name.c_str(),
                            static_cast<int>(path.size()), path.data());
        return nullptr;
    }
    return &found->gameObject();
}

// The owner holds the subscription, so the callback may capture the owner. A missing button gives
// null and nothing is wired.
engine::ui::Button* WireButton(engine::Component& owner, std::string_view path, std::function<void()> onClick) {
    auto* button = Part<engine::ui::Button>(owner, path);
    if (button) owner.Own(button->onClick.Subscribe([onClick = std::move(onClick)] { onClick(); }));
    return button;
}

void Punch(engine::GameObject* object) {
    if (!object) return;
    // An older tween left running would keep writing the scale and fight the punch. This also ends
    // a Pulse on the same object.
    engine::KillTweensOf(object->Id());
    SetScale(object, 1);
    engine::DoPunchScale(object->transform(), {0.2f, 0.2f, 1}, 0.4f, 12, 0.5f);
}

void Pulse(engine::GameObject* object, float to, float seconds) {
    if (!object) return;
    engine::KillTweensOf(object->Id());
    SetScale(object, 1);
    // Loops without end, so something has to kill it, such as a later Punch or PopIn.
    engine::DoScale(object->transform(), {to, to, 1}, seconds).SetLoops(-1, engine::LoopType::Yoyo);
}

void PopIn(engine::GameObject* object, float seconds) {
    if (!object) return;
    engine::KillTweensOf(object->Id());
    SetScale(object, 0);
    engine::DoScale(object->transform(), {1, 1, 1}, seconds).SetEase(engine::Ease::OutBack);
}

}  // namespace screen
