#pragma once
// The floating label over a character after matchmaking: its slot's name and flag, kept 1.5
// units over the character's head on screen (seen through the level's camera) during the
// reveal countdown, and kept whole inside the picture. Goes when its character goes or once
// the killer is chosen; hidden while the character is behind the camera. Positioning
// allocates nothing. A name too wide for the plate is drawn smaller.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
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
    void OnDestroy() override;

    // The plate's rectangle in canvas units (top-left origin), as last placed.
    struct Area {
        float left, top, right, bottom;
        bool Overlaps(const Area& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    };
    Area plate() const;

private:
    void Find();
    // Moves the plate down until it is clear of the HUD's bars, the reveal countdown and the
    // plates placed before it; up instead where down runs off the picture. `canvas` is the
    // picture's size in canvas units.
    void KeepClear(engine::Vector2& at, engine::Vector2 canvas) const;
    engine::Handle<engine::ui::RectTransform> label_;
    engine::Handle<engine::ui::Text> name_;
    engine::Handle<engine::ui::Image> flag_;
    int nameSize_ = 0;  // as the template draws it; a long name is drawn smaller
};
