#pragma once
// Turns the player's input into the walking direction. A drag anywhere on the screen steers:
// the direction from the touch-down point is the walking direction. The camera looks along
// world -x, so dragging up walks towards -x and dragging right towards +z.
//
// Without a finger down, the keys (W A S D and the arrows) and a game pad's left stick steer
// the same way: they stand for a drag from a fixed point near the bottom-left corner, where
// the joystick is drawn with its knob along the direction. Up is W, the up arrow or the stick
// pushed forward.
#include "foundation/match_state/MatchState.h"
#include "foundation/singleton/Singleton.h"
#include "platform/math/Vector3.h"

class InputManager : public Singleton<InputManager> {
public:
    // The stick's dead zone: a pad at rest reads a little off centre.
    static constexpr float kStickDeadZone = 0.25f;

    // Input accepted (closed while the match is frozen, the player is caught, panels show).
    // Kept in the one MatchState (reset when a world ends), under their names here.
    static inline bool& OpenTouch = MatchState::Current().openTouch;
    static inline bool& IsTouch = MatchState::Current().isTouch;  // a finger is down (or the keys or the stick steer)
    static inline engine::Vector3& beginPos = MatchState::Current().beginPos;  // pointer position at touch-down, pixels

    // The walking direction (unit, on the ground plane) or zero: no finger down, the finger
    // still at its touch-down point, input closed or the match frozen.
    static engine::Vector3 DeltaPos();
    // The keys' and the stick's drag on screen (x right, y up, length up to 1); zero when
    // neither steers.
    static engine::Vector2 KeyDrag();
    // Where the keys' drag begins: the joystick's place without a finger.
    static engine::Vector3 KeyDragOrigin();
    // The keys or the stick steer now (no finger down).
    static bool SteeringByKeys() { return byKeys_; }

    void Update() override;

private:
    static engine::Vector3 DirectionOfDrag(float dx, float dy);
    static void ShowJoystick(engine::Vector2 keyDrag);
    static inline bool& byKeys_ = MatchState::Current().keysSteer;
};
