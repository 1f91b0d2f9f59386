#pragma once
// The developer switches the match reads, as observable flags: the settings screen's
// developer panel sets them through its toggles, the clipboard codes set the plain
// background, and the match follows them (or observes them). They live for the run and are
// not persisted.
#include "platform/reactive/Observable.h"

struct DebugSettings {
    // Alternative character colours.
    static inline engine::ReactiveProperty<bool> OtherColor{false};
    // Blood effects when a character is caught.
    static inline engine::ReactiveProperty<bool> _Blood{true};
    // The joystick variant of the controls: the ring and knob are drawn under the finger.
    static inline engine::ReactiveProperty<bool> JoyStick{false};
    // The close camera view behind the player; the killer reveal and the door opening turn
    // it off. Never on together with TopDown.
    static inline engine::ReactiveProperty<bool> View{false};
    // The top-down match camera.
    static inline engine::ReactiveProperty<bool> TopDown{false};
    // The developer panel is shown (the marker file is packaged).
    static inline engine::ReactiveProperty<bool> OpenDebug{false};
    // The plain background: black behind the characters, the scenery hidden (a recording aid).
    static inline engine::ReactiveProperty<bool> IsClearBG{false};

    // Every flag back to its start value (tests, between runs); observers stay.
    static void ResetValues() {
        OtherColor.SetValue(false);
        _Blood.SetValue(true);
        JoyStick.SetValue(false);
        View.SetValue(false);
        TopDown.SetValue(false);
        OpenDebug.SetValue(false);
        IsClearBG.SetValue(false);
    }
};
