#pragma once
// Opens the pause panel during a match: Esc, P or a pad's Start, and the window losing the
// keyboard focus while the match runs. The same keys close it again. Lives on the HUD panel,
// which is on the stack for the whole match.
//
// A match can be paused from its first frame until its result is decided, while the menu is
// hidden, no teaching overlay holds the game and nothing but the HUD and the tap prompt is on
// the stack (a popup or a results screen has the player's attention already).
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class GameManager;

class PauseShortcut : public engine::Component {
public:
    void Update() override;

    // Whether `match` can be paused now.
    static bool CanPause(const GameManager* match);
    // Pauses the match and shows the panel; `reason` goes into the timeline.
    void Pause(GameManager& match, const char* reason);

private:
    GameManager* Match();
    static const char* PauseKeyPressed();

    engine::Handle<GameManager> match_;
};
