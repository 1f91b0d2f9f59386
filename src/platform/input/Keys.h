#pragma once
// The keyboard keys the game and the interface toolkit read. Backends map their own key codes
// onto these; a key without a name here arrives as Key::Unknown and is ignored.
#include <cstdint>

namespace engine {

enum class Key : std::uint8_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Return, Backspace, Delete, Tab, Space,
    Left, Right, Up, Down, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// The buttons of a game pad, named by their place on a standard pad (A at the bottom of the
// four face buttons). Backends map their own buttons onto these.
enum class PadButton : std::uint8_t { A, B, X, Y, Start, Back, Count };

inline constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);

}  // namespace engine
