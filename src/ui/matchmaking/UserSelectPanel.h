#pragma once
// The country picker ("UserSelectPanel"): one flag button per country under "Root/bg", in
// country order; a click sets the player's country, and the marker ("Root/selected") sits
// on the chosen flag, drawn above the others. "Root/CloseBtn" hides the picker.
#include <vector>

#include "platform/core/Handle.h"
#include "ui/panels/BasePanel.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

class UserSelectPanel : public BasePanel {
public:
    static constexpr float kMarkerX = 25;
    static constexpr float kMarkerY = -20;

    engine::Handle<engine::ui::Button> CloseBtn;
    engine::Handle<engine::GameObject> Root, selected, bg;
    std::vector<engine::Handle<engine::ui::Button>> btns;

    void Awake() override;
    void OnEnter() override;
    void Close();

private:
    void MarkChosen(int index);
    bool isinit_ = false;
};
