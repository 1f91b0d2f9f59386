#pragma once
// The shop shortcut at the top right of the main menu: a click opens the shop tab. It is
// only there for the international edition, and only while a menu tab is selected (so never
// during a match) once the player is past the tutorial levels (level 4 on).
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine::ui {
class Button;
}

class RightUpBuyBtnUI : public engine::Component {
public:
    // Shown above this level.
    static constexpr int kShownAboveLevel = 3;

    engine::Handle<engine::ui::Button> btn;  // the button on the same object

    void Start() override;

private:
    void Refresh();
};
