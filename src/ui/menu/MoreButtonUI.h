#pragma once
// The character picker of the upgrade screen: four buttons "h0" to "h3", each with the
// portrait of a killer or a survivor (by the side the screen shows). A click browses that
// character on the model stage. Portraits sit 14 units above their button's centre, except
// the second killer's, which is taller and sits at the centre.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

class MoreButtonUI : public engine::Component {
public:
    static constexpr int kButtons = 4;
    static constexpr float kPortraitLift = 14;
    static constexpr int kCentredKiller = 1;

    // ---- editor values ----
    std::vector<engine::Handle<engine::GameObject>> humans, killers;

    // ---- state ----
    std::array<engine::Handle<engine::ui::Button>, kButtons> buttons;

    void Start() override;
    void ClickPicture(int index);
    void ChangeData(bool isLeft);

private:
    void PlacePortraits(std::vector<engine::Handle<engine::GameObject>>& portraits, bool killers);
};
