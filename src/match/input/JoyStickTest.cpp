/*
 * Draws a ring and knob under the finger, plus a hint picture that is kept inside the screen and
 * follows a target object. Start finds or makes the three images, sizes them from the screen width
 * and publishes ring and knob through statics; Show, Hide and SetPosition are static and act on
 * those only while Ready finds their joystick alive. The hint is separate: ListenerDoor or
 * UpdateButtonToolTip stores a target and restarts a three-second timer, and Update projects the
 * target to the screen each frame until that timer ends.
 */
#include "match/input/JoyStickTest.h"

#include <algorithm>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/DebugSettings.h"
#include "match/characters/PlayerControl.h"
#include "match/level_objects/ButtonProp.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr float kKnobTravel = 0.25f;  // of the ring's size

// Interface rectangles are laid out from the top-left, y down; the pointer is bottom-left, y up.
engine::Vector2 ToInterface(engine::Vector2 screen) { return engine::ScreenInfo::FlipY(screen); }

// An existing child keeps its object, and its image if it has one; only what is missing is made,
// so a level may supply any part of the joystick.
engine::ui::Image* FindOrMakeImage(engine::World& world, engine::Transform& parent, const char* name) {
    engine::Transform* found = parent.Find(name);
    engine::GameObject* g = found ? &found->gameObject() : world.CreateObject(name, &parent);
    auto* image = g->GetComponent<engine::ui::Image>();
    return image ? image : g->AddComponent<engine::ui::Image>();
}

engine::ui::RectTransform& Rect(engine::ui::Image& image) { return engine::ui::EnsureRect(image.gameObject()); }

}  // namespace

void JoyStickTest::Start() {
    // Sizes and places are pixels; the canvas may scale its units to a larger window.
    const auto* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
    // At a canvas scale of 2 one pixel is half a unit, so a ring of 216 pixels is given 108 units.
    // With no canvas, or a scale of zero, units equal pixels and nothing is divided by zero.
    unitsPerPixel_ = canvas && canvas->scaleFactor() > 0 ? 1.0f / canvas->scaleFactor() : 1.0f;
    const int width = engine::ScreenInfo::width();
    // The division drops the remainder before the cast: a width of 1080 gives 154 here and 216 for
    // the ring.
    widthScale7 = static_cast<float>(width / 7);
    widthScale = static_cast<float>(width / 5);

    Btn = FindOrMakeImage(world(), transform(), "Btn");
    auto& hint = Rect(*Btn);
    hint.anchorMin = hint.anchorMax = {0, 1};  // the screen's bottom-left corner
    hint.pivot = {0, 1};
    hint.sizeDelta = engine::Vector2{widthScale7, widthScale7} * unitsPerPixel_;
    Btn->gameObject().SetActive(false);

    BG = FindOrMakeImage(world(), transform(), "BG");
    auto& ring = Rect(*BG);
    ring.anchorMin = ring.anchorMax = {0, 0};  // the screen's top-left corner
    ring.pivot = {0, 0};
    ring.sizeDelta = engine::Vector2{widthScale, widthScale} * unitsPerPixel_;
    // The knob is a child of the ring, so it moves and hides with it, and its position is an
    // offset from the ring's centre.
    circle = FindOrMakeImage(world(), BG->transform(), "circle");
    auto& knob = Rect(*circle);
    knob.anchorMin = knob.anchorMax = {0.5f, 0.5f};
    knob.pivot = {0.5f, 0.5f};
    knob.sizeDelta = engine::Vector2{widthScale * 0.5f, widthScale * 0.5f} * unitsPerPixel_;
    BG->gameObject().SetActive(false);

    // The setting switches only the drawing: the joystick keeps working unseen.
    current_ = this;
    // Ready needs this flag, current_ and both images. All are set before subscribing, because
    // ApplyDrawing does nothing until Ready holds.
    isinit = true;
    joyStickSetting_ = DebugSettings::JoyStick.Subscribe([](bool) { ApplyDrawing(); });
}

void JoyStickTest::ApplyDrawing() {
    if (!Ready()) return;
    const bool drawn = DebugSettings::JoyStick.Value() || steeringByKeys_;
    // Only the image components are switched, not the objects, so Show and Hide keep their own say
    // through the active state.
    BG->SetEnabled(drawn);
    circle->SetEnabled(drawn);
}

void JoyStickTest::SetSteeringByKeys(bool keys) {
    if (keys == steeringByKeys_) return;
    steeringByKeys_ = keys;
    ApplyDrawing();
}

void JoyStickTest::OnEnable() {
    // A finished timer means no hint: the first Update after enabling hides the picture until a
    // target restarts the timer.
    buttonTimer.SetFinish();
    EventCenter::AddListener<HumanBase*, ButtonProp*>(GameEvents::ButtonDown, this, &JoyStickTest::ListenerDoor);
}

void JoyStickTest::OnDisable() {
    EventCenter::RemoveListener<HumanBase*, ButtonProp*>(GameEvents::ButtonDown, this, &JoyStickTest::ListenerDoor);
}

void JoyStickTest::OnDestroy() {
    // A joystick that has been replaced leaves the statics alone, since they already belong to the
    // newer one.
    if (current_.Get() != this && !current_.IsEmpty()) return;
    current_.Reset();
    BG = nullptr;
    circle = nullptr;
    isinit = false;
}

// A world that ends takes its objects without their handlers: the statics are trusted only
// while their joystick is alive.
bool JoyStickTest::Ready() {
    if (current_.IsEmpty()) {
        BG = nullptr;
        circle = nullptr;
        isinit = false;
    }
    return isinit && BG && circle;
}

void JoyStickTest::Show() {
    if (Ready()) BG->gameObject().SetActive(true);
}

void JoyStickTest::Hide() {
    if (Ready()) BG->gameObject().SetActive(false);
}

void JoyStickTest::SetPosition(engine::Vector3 pos) { SetPosition(pos, engine::Input::pointerPosition()); }

void JoyStickTest::SetPosition(engine::Vector3 pos, engine::Vector2 knobAt) {
    if (!Ready()) return;
    const engine::Vector2 centre = ToInterface({pos.x, pos.y});
    // The ring is placed by its top-left corner, so half its size is taken off to put its centre
    // on the touch.
    Rect(*BG).anchoredPosition = (centre - engine::Vector2{widthScale * 0.5f, widthScale * 0.5f}) * unitsPerPixel_;
    const engine::Vector3 drag{knobAt.x - pos.x, knobAt.y - pos.y, 0};
    // With a ring of 216 pixels the knob travels at most 54. A drag of 100 straight up is cut to
    // 54 and written as y -54, because interface y runs down.
    const float reach = std::clamp(drag.Magnitude(), 0.f, widthScale * kKnobTravel);
    const engine::Vector3 along = drag.Normalized() * reach;
    Rect(*circle).anchoredPosition = engine::Vector2{along.x, -along.y} * unitsPerPixel_;
}

void JoyStickTest::ListenerDoor(HumanBase*, ButtonProp* button) {
    if (!button || !PlayerControl::Instance || !PlayerControl::Instance->IsZombie()) return;
    buttonTrans = &button->gameObject();
    buttonTimer.ReStart();
}

// Unlike ListenerDoor this has no condition on the player's side. Both share one target and one
// timer, so the latest call wins.
void JoyStickTest::UpdateButtonToolTip(engine::GameObject* target) {
    buttonTrans = target;
    buttonTimer.ReStart();
}

void JoyStickTest::Update() {
    if (!Btn) return;
    const bool showing = !buttonTimer.IsFinish;
    Btn->gameObject().SetActive(showing);
    if (!showing) return;
    buttonTimer.OnUpdate(world().time().deltaTime);
    const engine::Camera* camera = engine::Camera::main(world());
    engine::GameObject* target = buttonTrans.Get();
    // Without a camera or a target the hint stays where it was last put; the timer has already
    // advanced above, so it still runs out.
    if (!camera || !target) return;
    const engine::Vector3 p = camera->WorldToScreenPoint(target->transform().position());
    PlaceHint({p.x, p.y});
}

void JoyStickTest::PlaceHint(engine::Vector2 screen) {
    if (!Btn) return;
    const int width = engine::ScreenInfo::width();
    const int height = engine::ScreenInfo::height();
    // The hint is placed by its bottom-left corner, so the upper limit leaves room for its whole
    // width.
    float x = std::clamp(screen.x, 0.f, static_cast<float>(width) - widthScale7);
    // A window shorter than the hint leaves no room: it keeps to the top edge.
    const float y = std::clamp(screen.y, 0.f, std::max(0.f, static_cast<float>(height) - widthScale7));
    const bool rightHalf = x > static_cast<float>(width / 2);
    // The mirrored picture extends left from its pivot, so the pivot moves one width right to
    // cover the same pixels. On a 1080 screen with a hint of 154, a target at 2000 clamps to 926,
    // becomes 1080, and the picture covers 926 to 1080.
    if (rightHalf) x += widthScale7;
    engine::Transform& t = Btn->transform();
    const engine::Vector3 scale = t.localScale();
    t.SetLocalScale({rightHalf ? -1.f : 1.f, scale.y, scale.z});
    Rect(*Btn).anchoredPosition = engine::Vector2{x, -y} * unitsPerPixel_;
}
