/*
 * Update decides each frame whether a pointer or the keys and stick steer, and keeps that choice
 * with the drag's starting point in the shared match state. DeltaPos reads this state on demand
 * and turns the drag into a ground direction, while ShowJoystick draws the same drag. A pointer
 * press takes over from the keys at once, and they get their turn again only after its release.
 */
#include "match/input/InputManager.h"

#include "match/controller/GameManager.h"
#include "match/input/JoyStickTest.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenInfo.h"

namespace {

constexpr float kStoppedMatch = 0.01f;
// The keys' joystick sits this many ring sizes in from the bottom-left corner.
constexpr float kKeyStickInset = 0.9f;

bool MatchRunning() { return GameManager::Speed > kStoppedMatch; }

engine::Vector3 PointerAsVector3() {
    const engine::Vector2 p = engine::Input::pointerPosition();
    return {p.x, p.y, 0};
}

bool Held(engine::Key a, engine::Key b) { return engine::Input::GetKey(a) || engine::Input::GetKey(b); }

}  // namespace

engine::Vector3 InputManager::DirectionOfDrag(float dx, float dy) {
    // The camera looks along world -x: screen up is -x, screen right is +z.
    const engine::Vector3 d = engine::Vector3{dy, 0, dx}.Normalized();
    // A drag of (0, 10), straight up, normalizes to (1, 0, 0) and comes out as (-1, 0, 0); a drag
    // of (10, 0) gives (0, 0, 1).
    return {-d.x, 0, d.z};
}

engine::Vector2 InputManager::KeyDrag() {
    using engine::Key;
    float x = 0, y = 0;
    if (Held(Key::D, Key::Right)) x += 1;
    if (Held(Key::A, Key::Left)) x -= 1;
    if (Held(Key::W, Key::Up)) y += 1;
    if (Held(Key::S, Key::Down)) y -= 1;
    // Opposite keys cancel out, and the stick is then read as if no key were down. W with D gives
    // about (0.71, 0.71), no longer than one key alone.
    if (x != 0 || y != 0) {
        const engine::Vector3 unit = engine::Vector3{x, y, 0}.Normalized();
        return {unit.x, unit.y};
    }
    const engine::Vector2 stick = engine::Input::padStick();
    const float length = engine::Vector3{stick.x, stick.y, 0}.Magnitude();
    if (length < kStickDeadZone) return {};
    // A half-pushed stick keeps its length, which moves the knob less; the walking direction is
    // normalized later.
    return length > 1 ? engine::Vector2{stick.x / length, stick.y / length} : stick;
}

engine::Vector3 InputManager::KeyDragOrigin() {
    const float ring = static_cast<float>(engine::ScreenInfo::width() / 5);
    return {ring * kKeyStickInset, ring * kKeyStickInset, 0};
}

engine::Vector3 InputManager::DeltaPos() {
    if (!IsTouch || !OpenTouch || !MatchRunning()) return engine::Vector3::Zero();
    if (byKeys_) {
        const engine::Vector2 drag = KeyDrag();
        if (drag.x == 0 && drag.y == 0) return engine::Vector3::Zero();
        return DirectionOfDrag(drag.x, drag.y);
    }
    const engine::Vector3 pointer = PointerAsVector3();
    if (pointer == beginPos) return engine::Vector3::Zero();
    return DirectionOfDrag(pointer.x - beginPos.x, pointer.y - beginPos.y);
}

void InputManager::Update() {
    // A press already claimed elsewhere does not start a drag.
    if (engine::Input::pointerPressedThisFrame() && !engine::Input::pointerClaimed()) {
        IsTouch = true;
        byKeys_ = false;
        const engine::Vector2 start = engine::Input::pointerPressPosition();
        beginPos = {start.x, start.y, 0};
    }
    // A finger down steers; without one, the keys and the stick do.
    const engine::Vector2 drag = KeyDrag();
    const bool keysSteer = drag.x != 0 || drag.y != 0;
    if (!IsTouch || byKeys_) {
        byKeys_ = keysSteer;
        IsTouch = keysSteer;
        if (keysSteer) beginPos = KeyDragOrigin();
    }
    ShowJoystick(drag);
    // Comes last, so the touch still counts while this update draws the joystick. Steering by keys
    // ends above instead, when the keys are let go.
    if (engine::Input::pointerReleasedThisFrame() && !engine::Input::pointerHeld() && !byKeys_) IsTouch = false;
}

void InputManager::ShowJoystick(engine::Vector2 keyDrag) {
    JoyStickTest::SetSteeringByKeys(byKeys_);
    if (!IsTouch || !MatchRunning() || !OpenTouch) {
        JoyStickTest::Hide();
        return;
    }
    JoyStickTest::Show();
    if (!byKeys_) {
        JoyStickTest::SetPosition(beginPos);
        return;
    }
    const float reach = static_cast<float>(engine::ScreenInfo::width() / 5);
    // A full-length drag puts the knob one ring size from the origin: 216 pixels on a screen 1080
    // wide.
    JoyStickTest::SetPosition(beginPos, {beginPos.x + keyDrag.x * reach, beginPos.y + keyDrag.y * reach});
}
