#pragma once
// Small pieces every screen uses: finding its parts by child path (a missing part is logged
// with the screen and the path, and the screen carries on without it), showing and hiding
// parts, the button punch and the endless pulse.
#include <functional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Button.h"

namespace screen {

// The object at `path` below `owner`'s object; nullptr (logged) when there is none.
engine::GameObject* Child(const engine::Component& owner, std::string_view path);

// The T on the object at `path` below `owner`'s object; nullptr (logged) when missing.
template <class T>
T* Part(const engine::Component& owner, std::string_view path) {
    engine::GameObject* object = Child(owner, path);
    return object ? object->GetComponent<T>() : nullptr;
}

// Runs `onClick` on each click of the button at `path`, for as long as `owner` lives.
engine::ui::Button* WireButton(engine::Component& owner, std::string_view path, std::function<void()> onClick);

inline void SetShown(engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}
inline void SetShown(engine::Component* part, bool shown) {
    if (part) SetShown(&part->gameObject(), shown);
}
inline void SetScale(engine::GameObject* object, float scale) {
    if (object) object->transform().SetLocalScale({scale, scale, 1});
}

// The press feedback of a button: a punch of its scale ((0.2, 0.2, 1), 0.4 s, 12 swings).
void Punch(engine::GameObject* object);
// Grows to `to` and back every `seconds`, without end.
void Pulse(engine::GameObject* object, float to, float seconds);
// Grows from 0 to 1 over `seconds`, elastic.
void PopIn(engine::GameObject* object, float seconds);

}  // namespace screen
