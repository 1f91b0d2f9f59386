#pragma once
// One slot of the matchmaking screen: "Wait" while searching; "Has" once filled, with the
// name ("Has/id_image/id"), the flag ("Has/id_image/country") and the player's mark
// ("Has/isme"); a character of the level stands at "modelPoint" while the screen is up. A
// name too wide for its plate (ten Chinese characters) is drawn smaller, and a name without
// a flag takes the plate's middle.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"
#include "platform/ui/TextLayout.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class SearchHuman : public engine::Component {
public:
    // Along the world's forward axis, back from the slot's point.
    static constexpr float kStandBack = 0.3f;
    // The smallest size a long name is drawn at, and its margin on a plate without a flag.
    static constexpr int kSmallestName = 14;
    static constexpr float kNameMargin = 12;

    engine::Handle<engine::GameObject> Wait, Has, ismeSprite, modelPoint;
    engine::Handle<engine::ui::Text> name_Text;
    engine::Handle<engine::ui::Image> name_Image;
    bool isinit = false;

    void Init();
    void SetWaitState();
    // Fills the slot: `flagSprite` empty hides the flag. The character turns to `euler` and
    // stands at the slot's point.
    void SetHasState(std::string_view name, std::string_view flagSprite, bool isme, engine::GameObject* human,
                     engine::Vector3 euler);

    bool IsHas() const;
    bool IsMe() const;

private:
    void LayOutName(bool besideFlag);
    // The name's place as the layout drew it, beside the flag.
    float nameX_ = 0, nameWidth_ = 0;
    int nameSize_ = 0;
    engine::ui::TextAnchor nameAlignment_ = engine::ui::TextAnchor::MiddleLeft;
};
