#pragma once
// PropUI: the in-match button of one prop kind. It shows the player's stock ("x3") and a grey
// cover (the child "ShadowMask"): whole while the stock is empty, and during a cooldown as a
// fill that shrinks with the remaining fraction, gone once the prop is ready. A click with
// stock left and the prop ready spends one unit and uses the prop for the player's character.
// The stock is read when the button is activated.
//
// Keys 1 to 5 press the shown buttons of a group from left to right, as a click would (only
// while the match runs and the buttons take input); a child text "Key" shows the number.
#include "match/characters/PropType.h"
#include "platform/core/Component.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class HumanBase;

class PropUI : public engine::Component {
public:
    PropType propName = PropType::Epinephrine;
    engine::ui::Button* button = nullptr;
    engine::ui::Text* numText = nullptr;    // the first text below the button
    engine::ui::Image* shadowMask = nullptr;
    int num = 0;                            // the stock, as read

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void PropIconShow();
    void OnPropUIClick();

    // The button's rule for any caller that presses a prop for the player (the autoplay):
    // spends one unit of stock and uses the prop when there is stock and the prop is ready.
    static bool SpendAndUse(HumanBase* player, PropType kind);
    bool maskShown() const;
    // This button's number key among the prop buttons beside it, counted from the left
    // (1 for the leftmost); 0 past the fifth.
    int KeyNumber() const;

private:
    // Spends one of `stock` (and stores the rest) when it is above 0 and the prop is ready.
    static bool Spend(HumanBase* player, PropType kind, int& stock);
    void ShowMask(bool shown);
    // The kind's icon on the child "Icon".
    void ShowIcon();
    void ShowKey();
    bool KeyPressed() const;
};
