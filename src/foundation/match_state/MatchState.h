#pragma once
// MatchState: everything a match keeps outside its scene objects, in one object. The classes
// that own a value reach it under its usual name through a static reference
// (`static inline float& Speed = MatchState::Current().speed;` in GameManager), so their
// users read and write `GameManager::Speed` as before.
//
// The one MatchState is put back as a fresh program has it whenever a world ends (after its
// objects' last handlers), so each world's match starts from the same values: a process can
// play any number of matches, each the same as in a process of its own.
#include "platform/math/Vector3.h"

class HumanBase;
class PlayerControl;
namespace engine::ui {
class Image;
}

struct MatchState {
    // ---- the match controller ----
    float speed = 1.0f;  // match speed; 0 freezes the match
    bool isWin = false;  // the player's side has won
    bool isDead = false;  // the player's side has lost
    int liveHumanSize = 0;  // survivors still in play
    int goOutHumanSize = 0;  // survivors who escaped
    int lastFreePropLevel = 0;  // caches of two preference keys
    int lastUnlockPropLevel = 0;
    bool uiIsMove = false;  // the upgrade screen's own flag
    bool puppeted = false;  // decided elsewhere (an online host's match): the local rules stand aside

    // ---- the killer reveal ----
    HumanBase* zombiePlayer = nullptr;
    bool hasZombie = false;

    // ---- the player and the pointer ----
    PlayerControl* player = nullptr;
    bool openTouch = true;
    bool isTouch = false;
    engine::Vector3 beginPos{};
    // The joystick's pictures and sizes, found before its first frame.
    float joystickWidthScale7 = 0;
    float joystickWidthScale = 0;
    engine::ui::Image* joystickRing = nullptr;
    engine::ui::Image* joystickKnob = nullptr;
    bool joystickReady = false;
    float joystickUnitsPerPixel = 1;  // the canvas's units in one pixel
    bool joystickForKeys = false;  // drawn for the keys whatever the setting
    bool keysSteer = false;  // the keys or the pad's stick steer (no finger down)

    // ---- the player's pause ----
    bool paused = false;
    float pausedSpeed = 0;  // what the pause put aside, given back when it ends
    bool pausedOpenTouch = false;
    float pausedTimeScale = 1;
    bool pauseHolds = true;       // a pause stops the match (not in an online room's)
    bool pauseHeld = false;       // the pause now running stopped it

    // ---- the result and play screens ----
    bool killerKill = false;  // the player was caught by the killer
    int paidSide = -1;  // the side bought for one match: -1 none, 0 the killer, 1 a survivor
    bool levelFromPlayButton = false;  // the play screen's flag for the stat rows
    bool playButtonPressed = true;  // the play screen's own flag
    bool tapListening = false;  // the tap-to-play prompt is up
    bool menuShown = false;  // the main menu is shown

    // The one object; its address never changes.
    static MatchState& Current();
    // Puts every value back as a fresh program has it, and the process-wide settings the
    // match reads (developer switches, cached preferences) with them. Runs when a world ends.
    static void Reset();
};
