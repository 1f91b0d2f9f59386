#pragma once
// The keys that stand for a tap on empty screen for a player without a mouse: Return on the
// keyboard, A on a game pad. They start a match, close a teaching overlay and press Play.
#include "platform/input/Input.h"

inline bool TapKeyPressed() {
    return engine::Input::GetKeyDown(engine::Key::Return) || engine::Input::GetPadButtonDown(engine::PadButton::A);
}
