/*
 * Latches a press as the start of a drag and keeps it in static state. Update shows or hides the
 * joystick under the same three conditions that DeltaPos tests. DeltaPos computes the direction on
 * demand from the stored start and the current pointer.
 */
#include "match/input/InputManager.h"

#include "match/controller/GameManager.h"
#include "match/input/JoyStickTest.h"
#include "platform/input/Input.h"

namespace {

constexpr float kStoppedMatch = 0.01f;

bool MatchRunning() { return GameManager::Speed > kStoppedMatch; }

engine::Vector3 PointerAsVector3() {
    const engine::Vector2 p = engine::Input::pointerPosition();
    return {p.x, p.y, 0};
}

}  // namespace

engine::Vector3 InputManager::DeltaPos() {
    if (!IsTouch || !OpenTouch || !MatchRunning()) return engine::Vector3::Zero();
    const engine::Vector3 pointer = PointerAsVector3();
    if (pointer == beginPos) return engine::Vector3::Zero();
    const float dx = pointer.x - beginPos.x;
    const float dy = pointer.y - beginPos.y;
    // The camera looks along world -x: screen up is -x, screen right is +z.
    const engine::Vector3 d = engine::Vector3{dy, 0, dx}.Normalized();
    // Dragging 10 pixels straight up gives d = (1, 0, 0) and so a result of (-1, 0, 0).
    return {-d.x, 0, d.z};
}

void InputManager::Update() {
    if (engine::Input::pointerPressedThisFrame() && !engine::Input::pointerClaimed()) {
        IsTouch = true;
        const engine::Vector2 start = engine::Input::pointerPressPosition();
        beginPos = {start.x, start.y, 0};
    }
    if (!IsTouch || !MatchRunning() || !OpenTouch) {
        JoyStickTest::Hide();
    } else {
        JoyStickTest::Show();
        JoyStickTest::SetPosition(beginPos);
    }
    // A release followed by a new press within one frame leaves the pointer held, so the new drag
    // is kept.
    if (engine::Input::pointerReleasedThisFrame() && !engine::Input::pointerHeld()) IsTouch = false;
}
