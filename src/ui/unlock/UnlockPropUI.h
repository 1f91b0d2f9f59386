#pragma once
// The popup that introduces a prop kind at the start of certain levels ("UnlockPropPanel"):
// level 6 the speed boost, 8 the trap, 11 the shield, 14 the radar, 18 the cloak. It gives 2
// units, or 4 after a rewarded video, and runs at most once per level number.
#include <optional>

#include "ui/unlock/PropPopup.h"

class UnlockPropUI : public PropPopup {
public:
    static constexpr int kUnits = 2;
    static constexpr int kDoubledUnits = 4;
    // The kind a level introduces, if any.
    static std::optional<PropType> KindForLevel(int level);

    void OnEnter() override;
    void OnGetDoubleButtonClicked();

private:
    void Wire();
    bool wired_ = false;
    engine::Handle<engine::GameObject> getDoubleButton;
};
