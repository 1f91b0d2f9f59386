#pragma once
// The pause panel ("PausePanel"): resume, restart the level, the main menu, quit. It is pushed
// over the HUD once the match has been paused (PauseShortcut) and ends the pause when it is
// popped; under its light veil the match stays in view, standing still.
//
// Keys while it shows: R restarts, M goes to the main menu, Q quits (Esc, P and a pad's Start
// resume, through PauseShortcut). Leaving for the menu or restarting ends the match with no
// result: neither a win nor a defeat is counted.
#include <cstdint>

#include "ui/panels/BasePanel.h"

class PausePanelUI : public BasePanel {
public:
    static constexpr const char* kPanelName = "PausePanel";

    void OnEnter() override;
    void OnExit() override;
    void Update() override;

    void OnResumeClicked();
    void OnRestartClicked();
    void OnMenuClicked();
    void OnQuitClicked();

private:
    void Init();

    bool isInit_ = false;
    std::int64_t enteredOnFrame_ = -1;
};
