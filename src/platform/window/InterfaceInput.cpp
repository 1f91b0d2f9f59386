/*
 * Replays the frame's input events into the interface toolkit in the order they arrived. Screen
 * size and world projection are set first, so that events are dispatched against the current
 * layout of the screen. Pointer events are flipped to top-left coordinates, and key presses are
 * tried as clipboard shortcuts before they count as editing keys.
 */
#include "platform/window/InterfaceInput.h"

#include <optional>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenInfo.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiSystem.h"

namespace engine {
namespace {

// Keys without an editing meaning give nullopt, and FeedInterface then sends nothing for them.
std::optional<UiKey> EditingKey(Key key) {
    switch (key) {
        case Key::Backspace: return UiKey::Backspace;
        case Key::Delete: return UiKey::Delete;
        case Key::Left: return UiKey::Left;
        case Key::Right: return UiKey::Right;
        case Key::Home: return UiKey::Home;
        case Key::End: return UiKey::End;
        case Key::Return: return UiKey::Enter;
        case Key::Escape: return UiKey::Escape;
        default: return std::nullopt;
    }
}

PointerEvent ToInterface(PointerPhase phase, Vector2 screenPoint) {
    PointerEvent e;
    e.phase = phase;
    e.pointerId = 0;
    e.position = ScreenInfo::FlipY(screenPoint);
    return e;
}

// Ctrl+V pastes the clipboard into the focused field, Ctrl+C copies its text.
bool ClipboardShortcut(ui::UiSystem& ui, Key key) {
    ui::InputField* field = ui.focusedField();
    if (!field || !Input::ctrlHeld()) return false;
    if (key == Key::V) {
        // A field that is not interactable takes no paste, yet the shortcut still counts as
        // handled.
        if (field->IsInteractable()) field->Paste(Input::clipboardText());
        return true;
    }
    if (key == Key::C) {
        Input::SetClipboardText(field->text());
        return true;
    }
    return false;
}

}  // namespace

void FeedInterface(ui::UiSystem& ui, World& world) {
    ui.SetScreenSize(ScreenInfo::width(), ScreenInfo::height());
    // The function holds a reference to the world, so the world must outlive the toolkit's use of
    // it. The camera is looked up at each call, so a change of main camera is followed.
    ui.SetWorldToScreen([&world](const Vector3& point, Vector2& screen) {
        Camera* camera = Camera::main(world);
        if (!camera) return false;
        Vector3 s = camera->WorldToScreenPoint(point);
        screen = ScreenInfo::FlipY({s.x, s.y});
        // Points behind the camera are reported as not visible.
        return s.z > 0;
    });
    for (const InputEvent& e : Input::events()) {
        switch (e.kind) {
            case InputEvent::Kind::PointerDown:
                // Only the press claims the pointer; moves and releases are passed on without a
                // claim.
                if (ui.Dispatch(ToInterface(PointerPhase::Press, e.position)).overUi) Input::ClaimPointer();
                break;
            case InputEvent::Kind::PointerMove: ui.Dispatch(ToInterface(PointerPhase::Move, e.position)); break;
            case InputEvent::Kind::PointerUp: ui.Dispatch(ToInterface(PointerPhase::Release, e.position)); break;
            case InputEvent::Kind::Text: ui.DispatchText(Input::TextOf(e)); break;
            case InputEvent::Kind::KeyDown:
                if (ClipboardShortcut(ui, e.key)) break;
                if (auto key = EditingKey(e.key)) ui.DispatchKey(*key);
                break;
        }
    }
}

}  // namespace engine
