#pragma once
// The developer panel's flags the match reads. Not persisted; set by the developer panel.
//
// Present, simplest form: plain flags; the developer panel makes them observable toggles.
struct DebugSettings {
    // The close camera view behind the player; the killer reveal and the door opening turn
    // it off.
    static inline bool View = false;
    // Blood effects when a character is caught.
    static inline bool _Blood = true;
    // The plain background: black behind the characters (a recording aid).
    static inline bool IsClearBG = false;
    // The top-down match camera.
    static inline bool TopDown = false;
    // The joystick variant of the controls: the ring and knob are drawn under the finger.
    static inline bool JoyStick = false;
};
