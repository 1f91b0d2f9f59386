#pragma once
// Turns the primary pointer into the player's walking direction. A drag anywhere on the
// screen steers: the direction from the touch-down point is the walking direction. The camera
// looks along world -x, so dragging up walks towards -x and dragging right towards +z.
#include "foundation/match_state/MatchState.h"
#include "foundation/singleton/Singleton.h"
#include "platform/math/Vector3.h"

class InputManager : public Singleton<InputManager> {
public:
    // Input accepted (closed while the match is frozen, the player is caught, panels show).
    // Kept in the one MatchState (reset when a world ends), under their names here.
    static inline bool& OpenTouch = MatchState::Current().openTouch;
    static inline bool& IsTouch = MatchState::Current().isTouch;                // a finger is down
    static inline engine::Vector3& beginPos = MatchState::Current().beginPos;   // pointer position at touch-down, pixels

    // The walking direction (unit, on the ground plane) or zero: no finger down, the finger
    // still at its touch-down point, input closed or the match frozen.
    static engine::Vector3 DeltaPos();

    void Update() override;

private:
    bool wasPressed_ = false;
};
