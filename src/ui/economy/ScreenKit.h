#pragma once
// Small pieces the shop, lottery and achievement screens share: finding their parts by child
// path (a missing part is logged with the screen and the path, and the screen carries on
// without it), wiring buttons for the screen's lifetime, texts, the edition, the button
// punch, and rewarded videos through the services.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "ui/common/Edition.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace economy_ui {

// The object at `path` below `owner`'s object; nullptr (logged) when there is none.
engine::GameObject* Child(const engine::Component& owner, std::string_view path);
engine::GameObject* Child(const engine::Component& owner, engine::GameObject* from, std::string_view path);

template <class T>
T* Part(const engine::Component& owner, std::string_view path) {
    engine::GameObject* o = Child(owner, path);
    return o ? o->GetComponent<T>() : nullptr;
}

// Runs `onClick` on each click of `button` for as long as `owner` lives.
void OnClick(engine::Component& owner, engine::ui::Button* button, std::function<void()> onClick);

void SetText(engine::ui::Text* text, std::string_view value);
void SetShown(engine::GameObject* object, bool shown);
inline void SetShown(engine::Component* part, bool shown) { SetShown(part ? &part->gameObject() : nullptr, shown); }
using ::IsChineseEdition;
using ::Tr;

// The press feedback of the shop, lottery and upgrade buttons: stop the object's tweens,
// scale 1, then a punch of (0.2, 0.2, 1) over 0.4 s with 12 swings and elasticity 0.5.
void Punch(engine::GameObject* object);

// A rewarded video for `placement`; `granted` runs once it has been watched to its end.
void ShowRewardedVideo(std::string_view placement, std::function<void()> granted);

}  // namespace economy_ui
