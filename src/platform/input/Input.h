#pragma once
// The player's input as the game reads it: one primary pointer (the mouse, or the first finger
// on a touch screen), keys, typed text and the clipboard. There is one player and one window,
// so the state is global.
//
// Screen points are pixels with the origin at the bottom-left corner and y up: the space of
// Camera::WorldToScreenPoint, so "drag up" has a positive y. (The interface draw list uses
// top-left pixels; ScreenInfo::FlipY converts.)
//
// One frame of input: the backend (the SDL window, a headless driver or a test) calls
// BeginFrame(), then feeds what happened since the previous frame (PointerDown/Move/Up,
// KeyDown/Up, TypeText, the game pad, a lost focus); the game reads the state during
// World::Step. The "this frame" flags
// hold until the next BeginFrame(), so a press and a release within one frame both show.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/input/Keys.h"
#include "platform/math/Vector3.h"

namespace engine {

// Where the clipboard lives. The default keeps the text in memory (headless runs, tests);
// the window installs the system clipboard.
class ClipboardBackend {
public:
    virtual ~ClipboardBackend() = default;
    virtual std::string Get() = 0;
    virtual void Set(std::string_view text) = 0;
};

// One thing that happened during the frame, in the order it happened: what the interface
// toolkit replays (a press and release within one frame, held-key repeats while editing).
struct InputEvent {
    enum class Kind : std::uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, Text };
    Kind kind = Kind::PointerMove;
    Vector2 position;        // pointer events
    bool touch = false;      // pointer events from a finger
    Key key = Key::Unknown;  // KeyDown
    bool repeat = false;     // KeyDown held long enough to repeat
    std::uint32_t textOffset = 0, textLength = 0;  // Text: the bytes of typedText()
};

class Input {
public:
    // ---- reading: game code and the interface toolkit ----
    static Vector2 pointerPosition();
    // The pointer is pressed (a mouse button or a finger is down).
    static bool pointerHeld();
    // The pointer went down / came up during this frame.
    static bool pointerPressedThisFrame();
    static bool pointerReleasedThisFrame();
    // Where the current (or the last) press began.
    static Vector2 pointerPressPosition();
    // The current or last press came from a touch screen rather than a mouse.
    static bool pointerIsTouch();
    // Wheel notches this frame, positive away from the player.
    static float scrollDelta();

    static bool GetKey(Key key);      // held now
    static bool GetKeyDown(Key key);  // went down this frame
    static bool GetKeyUp(Key key);    // came up this frame
    static bool ctrlHeld();
    static bool shiftHeld();

    // The first game pad's left stick, each axis in [-1, 1] with y up (pushed forward is
    // positive); zero without a pad. No dead zone is applied here.
    static Vector2 padStick();
    static bool GetPadButton(PadButton button);      // held now
    static bool GetPadButtonDown(PadButton button);  // went down this frame
    static bool padConnected();
    // The window lost the keyboard focus during this frame (the player switched away).
    static bool focusLostThisFrame();

    // UTF-8 text typed this frame, in order; never split inside a code point.
    static std::string_view typedText();
    // Text an input method is composing (not typed yet); empty when none.
    static std::string_view compositionText();
    // Everything above as it happened this frame, in order.
    static std::span<const InputEvent> events();
    // The text of a Text event.
    static std::string_view TextOf(const InputEvent& event);

    static std::string clipboardText();
    static void SetClipboardText(std::string_view text);

    // The interface toolkit claims the current press when it lands on an element that takes
    // input; the game then treats it as no touch. A new press starts unclaimed.
    static void ClaimPointer();
    static bool pointerClaimed();

    // ---- feeding: backends, headless drivers and tests ----
    static void BeginFrame();
    static void PointerDown(Vector2 position, bool touch = false);
    static void PointerMove(Vector2 position);
    static void PointerUp(Vector2 position);
    static void Scroll(float notches);
    // A repeat (the key held down) is an event only: the key is already held.
    static void KeyDown(Key key, bool repeat = false);
    static void KeyUp(Key key);
    static void TypeText(std::string_view utf8);
    // Axes are clamped into [-1, 1].
    static void PadStick(Vector2 stick);
    static void PadButtonDown(PadButton button);
    static void PadButtonUp(PadButton button);
    // A pad was plugged in (true) or the last one removed (false: its stick and buttons let go).
    static void PadConnected(bool connected);
    // Releases the pointer, keys and pad buttons (as Reset) and raises focusLostThisFrame.
    static void FocusLost();
    static void SetComposition(std::string_view utf8);
    // nullptr restores the in-memory clipboard. The backend must outlive its installation.
    static void SetClipboardBackend(ClipboardBackend* backend);
    // Releases the pointer, every key and the pad (a test starting afresh); keeps the
    // clipboard backend and whether a pad is connected.
    static void Reset();
};

}  // namespace engine
