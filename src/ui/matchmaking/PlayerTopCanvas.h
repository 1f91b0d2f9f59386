#pragma once
// The floating label over a character after matchmaking: its slot's name and flag, kept 1.5
// units over the character's head on screen (seen through the level's camera) during the
// reveal countdown, and kept whole inside the picture. Goes when its character goes or once
// the killer is chosen; hidden while the character is behind the camera. Positioning
// allocates nothing.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class PlayerTopCanvas : public engine::Component {
public:
    static constexpr float kAboveHead = 1.5f;

    engine::Handle<engine::GameObject> target;

    void Set(engine::GameObject* character, std::string_view name, std::string_view flagSprite);
    void LateUpdate() override;

private:
    void Find();
    engine::Handle<engine::ui::RectTransform> label_;
    engine::Handle<engine::ui::Text> name_;
    engine::Handle<engine::ui::Image> flag_;
};
