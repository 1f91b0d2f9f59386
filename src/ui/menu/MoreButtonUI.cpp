/*
 * Lets one row of buttons choose either a killer or a survivor. Start hangs both sets of portraits
 * under the same buttons, and the stage's leftTeam value decides which set is visible and which
 * index a click writes.
 */
#include "ui/menu/MoreButtonUI.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "progression/upgrades/Model_Upgrade.h"
#include "ui/common/ScreenParts.h"

void MoreButtonUI::Start() {
    for (int i = 0; i < kButtons; ++i)
        buttons[static_cast<std::size_t>(i)] =
            screen::WireButton(*this, "h" + std::to_string(i), [this, i] { ClickPicture(i); });
    // The buttons must be wired by now, because each portrait becomes a child of the button with
    // its index.
    PlacePortraits(killers, true);
    PlacePortraits(humans, false);
    if (Model_Upgrade* stage = Model_Upgrade::Instance())
        Own(stage->leftTeam.Subscribe([this](bool isLeft) { ChangeData(isLeft); }));
}

void MoreButtonUI::PlacePortraits(std::vector<engine::Handle<engine::GameObject>>& portraits, bool killerSide) {
    // Stops at the shorter list: with six portraits, the last two keep their parent and position.
    for (std::size_t i = 0; i < portraits.size() && i < buttons.size(); ++i) {
        engine::GameObject* portrait = portraits[i].Get();
        engine::ui::Button* button = buttons[i].Get();
        if (!portrait || !button) continue;
        portrait->transform().SetParent(&button->transform(), false);
        const bool centred = killerSide && static_cast<int>(i) == kCentredKiller;
        // The interface's y grows downwards: "above" is a smaller y.
        if (auto* rt = portrait->GetComponent<engine::ui::RectTransform>())
            rt->anchoredPosition = {0, centred ? 0.0f : -kPortraitLift};
    }
}

void MoreButtonUI::ClickPicture(int index) {
    Model_Upgrade* stage = Model_Upgrade::Instance();
    if (!stage || index < 0) return;
    // Button 2 means killer 2 or survivor 2, depending on the side; an index past that side's list
    // changes nothing.
    if (stage->leftTeam.Value()) {
        if (index < static_cast<int>(killers.size())) stage->killerIndex.SetValue(index);
    } else if (index < static_cast<int>(humans.size())) {
        stage->humanIndex.SetValue(index);
    }
}

void MoreButtonUI::ChangeData(bool isLeft) {
    for (auto& k : killers) screen::SetShown(k.Get(), isLeft);
    for (auto& h : humans) screen::SetShown(h.Get(), !isLeft);
}
