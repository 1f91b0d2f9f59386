#pragma once
// What the window layer (or a test) feeds the interface: pointer presses, moves and releases
// in screen pixels, and the editing keys of text entry. Typed text itself arrives as UTF-8
// through UiSystem::DispatchText.
#include <cstdint>

#include "platform/math/Vector3.h"

namespace engine {

enum class PointerPhase : std::uint8_t { Press, Move, Release, Cancel };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Press;
    int pointerId = 0;  // 0: the mouse or the first finger
    Vector2 position;   // screen pixels, origin top-left, y down
};

enum class UiKey : std::uint8_t { Backspace, Delete, Left, Right, Home, End, Enter, Escape };

}  // namespace engine
