/*
 * Turns a world position into a marker at the screen's edge. Create copies the template and
 * measures the limits that EdgePoint tests against; Show projects the target, asks EdgePoint, then
 * places and turns the copy or hides it. The copy is held by a handle, so after Destroy, or when
 * Create found no canvas, Show and Hide do nothing.
 */
#include "combat/props/ScreenEdgeHint.h"

#include <algorithm>
#include <cmath>

#include "match/camera/CameraFllow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

void ScreenEdgeHint::Create(engine::World& world, const char* templatePath) {
    engine::GameObject* canvasObject = world.Find(kCanvasObject);
    // A scene without the named canvas shows its markers on the interface's canvas.
    if (!canvasObject)
        if (auto* any = world.FindObjectOfType<engine::ui::Canvas>()) canvasObject = &any->gameObject();
    if (!canvasObject) return;
    engine::GameObject* copy = world.Instantiate(templatePath, &canvasObject->transform(), engine::Vector3::Zero(),
                                                 engine::Quaternion::Identity());
    if (!copy) return;
    marker_ = copy;
    if (auto* canvas = canvasObject->GetComponentInParent<engine::ui::Canvas>()) canvasScale_ = canvas->scaleFactor();
    engine::Vector2 size{64, 64};
    if (auto* rect = copy->GetComponent<engine::ui::RectTransform>()) size = rect->sizeDelta;
    // With an icon 64 units wide and a canvas scale of 1.5 the offset is 48 pixels; on a screen
    // 1920 pixels wide screenX is then 1872.
    iconOffsetX = size.x * canvasScale_ * 0.5f;
    iconOffsetY = size.y * canvasScale_ * 0.5f;
    screenX = static_cast<float>(engine::ScreenInfo::width()) - iconOffsetX;
    screenY = static_cast<float>(engine::ScreenInfo::height()) - iconOffsetY;
    copy->SetActive(false);
}

bool ScreenEdgeHint::EdgePoint(float x, float y, float& outX, float& outY) const {
    const bool onScreen = x >= iconOffsetX && x <= screenX && y >= iconOffsetY && y <= screenY;
    if (onScreen) return false;
    // std::clamp needs its upper bound not to fall below the lower one, which std::max ensures on
    // a screen too small for the icon. With offset 48 and screenX 1872, x = 2000 becomes 1824.
    outX = std::clamp(x, iconOffsetX, std::max(iconOffsetX, screenX - iconOffsetX));
    outY = std::clamp(y, iconOffsetY, std::max(iconOffsetY, screenY - iconOffsetY));
    return true;
}

engine::Camera* ScreenEdgeHint::ViewCamera(engine::World& world) {
    // The level's follow camera shows the match; the start scene's base camera stays behind it.
    if (CameraFllow* follow = world.FindObjectOfType<CameraFllow>())
        if (auto* camera = follow->gameObject().GetComponent<engine::Camera>()) return camera;
    return engine::Camera::main(world);
}

void ScreenEdgeHint::Show(engine::World& world, engine::Vector3 target, engine::Vector3 towards) {
    engine::GameObject* m = marker_.Get();
    engine::Camera* camera = ViewCamera(world);
    if (!m || !camera) return;
    const engine::Vector3 p = camera->WorldToScreenPoint(target);
    float x = 0, y = 0;
    // Behind the camera the projection means nothing: mirror it so the marker takes the far edge.
    const float px = p.z < 0 ? static_cast<float>(engine::ScreenInfo::width()) - p.x : p.x;
    // -1 lies below iconOffsetY, so EdgePoint never takes a target behind the camera for one on
    // screen.
    const float py = p.z < 0 ? -1.0f : p.y;
    if (!EdgePoint(px, py, x, y)) {
        Hide();
        return;
    }
    if (auto* rect = m->GetComponent<engine::ui::RectTransform>()) {
        rect->anchorMin = rect->anchorMax = {0, 0};
        // EdgePoint works in pixels and the layout in canvas units: y = 48 on a screen 1080 pixels
        // high at scale 1.5 gives (1080 - 48) / 1.5 = 688.
        const float fromTop = static_cast<float>(engine::ScreenInfo::height()) - y;
        rect->anchoredPosition = {x / canvasScale_, fromTop / canvasScale_};
    }
    const engine::Vector3 own = camera->WorldToScreenPoint(towards);
    if (engine::Transform* ring = m->transform().Find("Ring")) {
        // 57.29578 turns radians into degrees; 90 is taken off because atan2 counts from the x
        // axis while the unturned ring points up. A `towards` point straight above the marker
        // gives 0, one to its right -90.
        const float angle = std::atan2(own.y - y, own.x - x) * 57.29578f - 90.0f;
        ring->SetLocalEulerAngles({0, 0, angle});
    }
    if (!m->activeSelf()) m->SetActive(true);
}

void ScreenEdgeHint::Hide() {
    if (engine::GameObject* m = marker_.Get(); m && m->activeSelf()) m->SetActive(false);
}

void ScreenEdgeHint::Destroy(engine::World& world) {
    if (engine::GameObject* m = marker_.Get()) world.Destroy(m);
    marker_ = {};
}

bool ScreenEdgeHint::shown() const {
    engine::GameObject* m = marker_.Get();
    return m && m->activeSelf();
}
