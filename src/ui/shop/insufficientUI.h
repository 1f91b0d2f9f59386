#pragma once
// The popup for a gem balance too small for what the player wanted: it offers the 300-gem
// pack (gems1). No screen opens it by itself; it is there for scene wiring.
#include "foundation/singleton/Singleton.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

class insufficientUI : public Singleton<insufficientUI> {
public:
    engine::Handle<engine::ui::Image> bgImage;
    engine::Handle<engine::GameObject> Root;
    engine::Handle<engine::ui::Button> closeBtn, buyBtn;

    void Show();
    void Hide();
    void UIAnim(engine::GameObject* trans);

    void Awake() override;
};
