/*
 * Keeps the state of pointer, keyboard, game pad and typed text in a single InputState that the
 * static methods share without a lock. One group of methods, such as PointerDown, KeyDown and
 * TypeText, reports input, and the getters read it. Held states last until a release or Reset,
 * while this-frame states last until BeginFrame. BeginFrame therefore has to run before a frame's
 * input is reported, or it would wipe that input before it is read.
 */
#include "platform/input/Input.h"

#include <array>
#include <vector>

namespace engine {
namespace {

class MemoryClipboard final : public ClipboardBackend {
public:
    std::string Get() override { return text_; }
    void Set(std::string_view text) override { text_.assign(text); }

private:
    std::string text_;
};

struct InputState {
    Vector2 pointer;
    Vector2 pressPosition;
    bool held = false;
    bool pressed = false;
    bool released = false;
    bool touch = false;
    bool claimed = false;
    float scroll = 0;
    std::array<bool, kKeyCount> keyHeld{};
    std::array<bool, kKeyCount> keyDown{};
    std::array<bool, kKeyCount> keyUp{};
    Vector2 padStick;
    std::array<bool, kPadButtonCount> padHeld{};
    std::array<bool, kPadButtonCount> padDown{};
    bool padConnected = false;
    bool focusLost = false;
    std::vector<InputEvent> events;
    std::string typed;
    std::string composition;
    MemoryClipboard memoryClipboard;
    // Points into the same object, so an InputState must not be copied or moved; the one in use is
    // the static in State.
    ClipboardBackend* clipboard = &memoryClipboard;

    InputState() {
        // Sized once: a frame's typing fits without growing.
        events.reserve(256);
        typed.reserve(256);
        composition.reserve(256);
    }
};

InputState& State() {
    static InputState state;
    return state;
}

// A value beyond the enum's range lands in slot 0 instead of outside the array. Callers turn
// Key::Unknown away first.
std::size_t Index(Key key) {
    auto i = static_cast<std::size_t>(key);
    return i < static_cast<std::size_t>(kKeyCount) ? i : 0;
}

std::size_t PadIndex(PadButton button) {
    auto i = static_cast<std::size_t>(button);
    return i < static_cast<std::size_t>(kPadButtonCount) ? i : 0;
}

// NaN fails the first comparison and comes out as -1, so the result is always in range: 1.5 gives
// 1 and -3 gives -1.
float ClampAxis(float v) { return !(v >= -1) ? -1 : (v > 1 ? 1 : v); }

void ReleasePad(InputState& s) {
    s.padStick = {};
    s.padHeld.fill(false);
    s.padDown.fill(false);
}

}  // namespace

Vector2 Input::pointerPosition() { return State().pointer; }
bool Input::pointerHeld() { return State().held; }
bool Input::pointerPressedThisFrame() { return State().pressed; }
bool Input::pointerReleasedThisFrame() { return State().released; }
Vector2 Input::pointerPressPosition() { return State().pressPosition; }
bool Input::pointerIsTouch() { return State().touch; }
float Input::scrollDelta() { return State().scroll; }

// A key pressed and let go within one frame reads false here but true from GetKeyDown and
// GetKeyUp, so a short tap can still be seen.
bool Input::GetKey(Key key) { return key != Key::Unknown && State().keyHeld[Index(key)]; }
bool Input::GetKeyDown(Key key) { return key != Key::Unknown && State().keyDown[Index(key)]; }
bool Input::GetKeyUp(Key key) { return key != Key::Unknown && State().keyUp[Index(key)]; }
bool Input::ctrlHeld() { return GetKey(Key::LeftCtrl) || GetKey(Key::RightCtrl); }
bool Input::shiftHeld() { return GetKey(Key::LeftShift) || GetKey(Key::RightShift); }

Vector2 Input::padStick() { return State().padStick; }
bool Input::GetPadButton(PadButton button) { return button != PadButton::Count && State().padHeld[PadIndex(button)]; }
bool Input::GetPadButtonDown(PadButton button) {
    return button != PadButton::Count && State().padDown[PadIndex(button)];
}
bool Input::padConnected() { return State().padConnected; }
bool Input::focusLostThisFrame() { return State().focusLost; }

std::string_view Input::typedText() { return State().typed; }
std::string_view Input::compositionText() { return State().composition; }
std::span<const InputEvent> Input::events() { return State().events; }
// Text events hold an offset and a length into typed: "ab" and then "c" give 0 and 2, then 2 and
// 1. An event is only good until BeginFrame clears typed; the offset check keeps substr from
// throwing on a stale one. The view returned lasts until typed changes.
std::string_view Input::TextOf(const InputEvent& event) {
    std::string_view typed = State().typed;
    if (event.kind != InputEvent::Kind::Text || event.textOffset > typed.size()) return {};
    return typed.substr(event.textOffset, event.textLength);
}

std::string Input::clipboardText() { return State().clipboard->Get(); }
void Input::SetClipboardText(std::string_view text) { State().clipboard->Set(text); }

void Input::ClaimPointer() { State().claimed = true; }
bool Input::pointerClaimed() { return State().claimed; }

// The claim, the held states and the composition are left alone, as they outlast a frame.
void Input::BeginFrame() {
    InputState& s = State();
    s.pressed = false;
    s.released = false;
    s.scroll = 0;
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.padDown.fill(false);
    s.focusLost = false;
    s.typed.clear();
    s.events.clear();
}

void Input::PointerDown(Vector2 position, bool touch) {
    InputState& s = State();
    s.pointer = position;
    s.pressPosition = position;
    s.held = true;
    s.pressed = true;
    s.touch = touch;
    // A press starts unclaimed; a claim then lasts past the release, until the next press or
    // Reset.
    s.claimed = false;
    InputEvent e;
    e.kind = InputEvent::Kind::PointerDown;
    e.position = position;
    e.touch = touch;
    s.events.push_back(e);
}

void Input::PointerMove(Vector2 position) {
    InputState& s = State();
    if (s.pointer == position) return;
    s.pointer = position;
    InputEvent e;
    e.kind = InputEvent::Kind::PointerMove;
    e.position = position;
    e.touch = s.touch;
    s.events.push_back(e);
}

void Input::PointerUp(Vector2 position) {
    InputState& s = State();
    s.pointer = position;
    // A release with no press behind it, as after Reset, only moves the pointer.
    if (!s.held) return;
    s.held = false;
    s.released = true;
    InputEvent e;
    e.kind = InputEvent::Kind::PointerUp;
    e.position = position;
    e.touch = s.touch;
    s.events.push_back(e);
}

// Adds up, so several reports in one frame are not lost.
void Input::Scroll(float notches) { State().scroll += notches; }

void Input::KeyDown(Key key, bool repeat) {
    if (key == Key::Unknown) return;
    InputState& s = State();
    std::size_t i = Index(key);
    repeat = repeat || s.keyHeld[i];  // a held key pressed again is a repeat, not a new press
    // A repeat for a key not marked as held, as when it stayed down through a Reset, yields only
    // an event; the key counts as held again after a fresh press.
    if (!repeat) {
        s.keyHeld[i] = true;
        s.keyDown[i] = true;
    }
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = key;
    e.repeat = repeat;
    s.events.push_back(e);
}

void Input::KeyUp(Key key) {
    if (key == Key::Unknown) return;
    InputState& s = State();
    std::size_t i = Index(key);
    if (!s.keyHeld[i]) return;
    s.keyHeld[i] = false;
    s.keyUp[i] = true;
}

void Input::TypeText(std::string_view utf8) {
    if (utf8.empty()) return;
    InputState& s = State();
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.textOffset = static_cast<std::uint32_t>(s.typed.size());
    e.textLength = static_cast<std::uint32_t>(utf8.size());
    s.typed.append(utf8);
    s.events.push_back(e);
}
// Each axis is clamped by itself, so a diagonal such as (1, 1) is longer than 1.
void Input::PadStick(Vector2 stick) { State().padStick = {ClampAxis(stick.x), ClampAxis(stick.y)}; }

void Input::PadButtonDown(PadButton button) {
    if (button == PadButton::Count) return;
    InputState& s = State();
    const std::size_t i = PadIndex(button);
    // Tested before padHeld is set, so a second report of a held button is not a new press.
    if (!s.padHeld[i]) s.padDown[i] = true;
    s.padHeld[i] = true;
}

void Input::PadButtonUp(PadButton button) {
    if (button == PadButton::Count) return;
    State().padHeld[PadIndex(button)] = false;
}

void Input::PadConnected(bool connected) {
    InputState& s = State();
    s.padConnected = connected;
    // A pad that is gone can't report its releases, so what it held is let go here.
    if (!connected) ReleasePad(s);
}

// Reset comes first because it clears focusLost too. Held keys and the pointer are dropped without
// showing as released, so code waiting for a release must also watch focusLostThisFrame.
void Input::FocusLost() {
    Reset();
    State().focusLost = true;
}

// Replaces the whole text, which then stays across frames; an empty string ends the composition.
void Input::SetComposition(std::string_view utf8) { State().composition.assign(utf8); }

// The backend is not owned and must outlive its use here. Passing null goes back to the built-in
// clipboard, with whatever text that last held.
void Input::SetClipboardBackend(ClipboardBackend* backend) {
    InputState& s = State();
    s.clipboard = backend ? backend : &s.memoryClipboard;
}

// Drops everything held or pending, unread events included, but keeps the pointer's position, the
// pad's connected flag and the clipboard.
void Input::Reset() {
    InputState& s = State();
    s.held = false;
    s.pressed = false;
    s.released = false;
    s.claimed = false;
    s.touch = false;
    s.scroll = 0;
    s.keyHeld.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    ReleasePad(s);
    s.focusLost = false;
    s.typed.clear();
    s.composition.clear();
    s.events.clear();
}

}  // namespace engine
