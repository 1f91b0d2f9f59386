#pragma once
// The floating joystick drawn under the finger, and for a killer player a hint at the edge of
// the screen that points at a switch a survivor just pressed.
//
// The pictures are interface images on children of this object: "BG" (the ring), "BG/circle"
// (the knob) and "Btn" (the hint); missing ones are made. Sizes follow the screen width.
#include "foundation/match_state/MatchState.h"
#include "foundation/singleton/Singleton.h"
#include "foundation/timers/MyTimer.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"
#include "platform/reactive/Subscription.h"

namespace engine::ui {
class Image;
}
class HumanBase;
class ButtonProp;

class JoyStickTest : public Singleton<JoyStickTest> {
public:
    engine::ui::Image* Btn = nullptr;                     // the switch hint
    // Kept in the one MatchState (reset when a world ends), under their names here.
    static inline float& widthScale7 = MatchState::Current().joystickWidthScale7;    // screen width / 7 (integer division)
    static inline engine::ui::Image*& BG = MatchState::Current().joystickRing;       // the ring
    static inline engine::ui::Image*& circle = MatchState::Current().joystickKnob;   // the knob
    static inline float& widthScale = MatchState::Current().joystickWidthScale;      // screen width / 5 (integer division)
    static inline bool& isinit = MatchState::Current().joystickReady;
    engine::Handle<engine::GameObject> buttonTrans;  // the switch the hint points at
    MyTimer buttonTimer{3};

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    static void Show();
    static void Hide();
    // The keys or the pad steer: their joystick is drawn whatever the "JoyStick" setting says,
    // being the only sign of where they steer.
    static void SetSteeringByKeys(bool keys);
    // Centres the ring on `pos` and moves the knob along the drag, at most a quarter ring.
    static void SetPosition(engine::Vector3 pos);
    // The same with the knob pulled towards `knobAt` (pixels) instead of the pointer: the keys'
    // and the pad's drag.
    static void SetPosition(engine::Vector3 pos, engine::Vector2 knobAt);
    // "ButtonDown": a killer player is shown where the switch was pressed.
    void ListenerDoor(HumanBase* human, ButtonProp* button);
    void UpdateButtonToolTip(engine::GameObject* target);

    // Places the hint at `screen` (pixels, bottom left origin): clamped into the screen and
    // mirrored on the right half so that it points inwards.
    void PlaceHint(engine::Vector2 screen);

private:
    // The statics above belong to this joystick while it lives.
    static bool Ready();
    static void ApplyDrawing();
    static inline bool& steeringByKeys_ = MatchState::Current().joystickForKeys;
    static inline float& unitsPerPixel_ = MatchState::Current().joystickUnitsPerPixel;  // canvas units in a pixel
    static inline engine::Handle<JoyStickTest> current_;
    engine::Subscription joyStickSetting_;
};
