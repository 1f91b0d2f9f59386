#pragma once
// The prompt that waits for the first tap of a match ("TapToPlay"). A press on empty screen
// (not on a button) or a tap key (Return, a pad's A) while the menu is hidden unfreezes the
// match and closes the prompt.
#include "foundation/match_state/MatchState.h"
#include "ui/panels/BasePanel.h"

class TapToPlayUI : public BasePanel {
public:
    // Taps are being watched (the prompt is up).
    static inline bool& isListener = MatchState::Current().tapListening;  // in the one MatchState

    void OnEnter() override;
    void OnExit() override;
    void Update() override;
};
