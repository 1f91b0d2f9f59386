#pragma once
// What the two prop popups share: a popup that pauses the match while it is up, shows a prop
// kind's icon, and gives units of it.
#include <string>

#include "match/characters/PropType.h"
#include "platform/core/Handle.h"
#include "ui/panels/BasePanel.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class PropPopup : public BasePanel {
public:
    // The icon sprite of a kind.
    static std::string IconOf(PropType kind);
    // Part 1 of a kind's catalogue text, in the edition's language.
    static std::string DescriptionOf(PropType kind);

    PropType prop = PropType::Epinephrine;

    void OnExit() override;

protected:
    // Shows `kind`'s icon (and its description when the popup has a text for it).
    void Init(PropType kind);
    void Give(int units);
    // Pops this popup off the stack (which resumes the match).
    void Close();
    void PauseMatch();

    engine::Handle<engine::ui::Image> propImage;
    engine::Handle<engine::ui::Text> descriptionText;
};
