#pragma once
// The developer panel's flags the match reads. Not persisted; set by the developer panel.
// The view settings are observable: the camera and the joystick follow a change at once.
#include "platform/reactive/Observable.h"

struct DebugSettings {
    // The close camera view behind the player; the killer reveal and the door opening turn
    // it off.
    static inline engine::ReactiveProperty<bool> View;
    // Blood effects when a character is caught.
    static inline bool _Blood = true;
    // The plain background: black behind the characters (a recording aid).
    static inline bool IsClearBG = false;
    // The top-down match camera.
    static inline engine::ReactiveProperty<bool> TopDown;
    // The joystick variant of the controls: the ring and knob are drawn under the finger.
    static inline engine::ReactiveProperty<bool> JoyStick;
};
