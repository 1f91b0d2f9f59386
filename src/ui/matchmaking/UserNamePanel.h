#pragma once
// The player's name and flag ("UserNamePanel"): the field ("InputField") shows the stored
// name and takes a new one (cut to its first 10 characters; an empty entry keeps the stored
// name), the flag ("icon") shows the player's country and opens the country picker.
#include "platform/core/Handle.h"
#include "ui/panels/BasePanel.h"

namespace engine::ui {
class Button;
class Image;
class InputField;
}  // namespace engine::ui
class UserSelectPanel;

class UserNamePanel : public BasePanel {
public:
    engine::Handle<UserSelectPanel> userSelectPanel;
    engine::Handle<engine::ui::Image> icon;
    engine::Handle<engine::ui::Button> iconBtn;
    engine::Handle<engine::ui::InputField> inputField;

    void Awake() override;
    void OnEnter() override;

    // What ending an edit does with the entry.
    void EndEdit(const std::string& entry);
};
