#pragma once
// What the win and defeat screens share: covered by a popup they hide and take no input;
// uncovered, they show themselves and run their entry again. Without a mouse, a tap key
// (Return, a pad's A) presses the screen's way on. Both offer to watch the match again in a
// small corner button while a replay of it is kept (ui/results/WatchAgain.h).
#include <string_view>

#include "platform/core/Handle.h"
#include "ui/panels/BasePanel.h"

namespace engine::ui {
class CanvasGroup;
}
class GameManager;

class ResultsPanel : public BasePanel {
public:
    void OnPause() override;
    void OnResume() override;

protected:
    // Finds the match being ended (at each entry: the panel outlives matches).
    GameManager* FindMatch();
    // The match found at the last entry; nullptr once it is gone.
    GameManager* currentMatch() const;
    void SetInput(bool on);
    // Presses the button at `path` when a tap key went down this frame, the screen takes
    // input, the button is shown and takes input, and no ad overlay covers the screen.
    void ClickOnTapKey(std::string_view path);
    static bool PlayerIsKiller();
    // Wires the "watch again" button at "buttons/WatchAgain" (once, from the screen's Init).
    void WireWatchAgain();
    // Shows it while a replay of the match just played is kept. The window keeps that replay
    // when the result shows, after the screen entered, so the screen asks every frame.
    void ShowWatchAgain();

private:
    engine::Handle<engine::GameObject> watchAgain_;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup_;
    engine::Handle<GameManager> match_;
};
