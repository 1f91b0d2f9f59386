/*
 * Keeps the enabled cameras of all worlds in one shared list and converts points between world and
 * screen. OnEnable and OnDisable maintain that list; main and shown search it for one world, each
 * with its own rule for depth. The conversions read the transform, field of view and ScreenInfo on
 * each call, so nothing needs refreshing after a move or a resize.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/render/ActiveList.h"
#include "platform/render/ScreenInfo.h"

namespace engine {
namespace {
using Cameras = detail::ActiveList<Camera>;

// The scale from the tangent of a view angle to the -1..1 range: 90 degrees gives 1, and a
// narrower field gives more, which magnifies.
float FocalLength(float fieldOfView) { return 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f); }
}  // namespace

Camera::~Camera() { Cameras::Remove(this); }

void Camera::Awake() {
    if (cullingLayers.empty()) return;
    // Named layers replace the mask instead of adding to it, so if none of the names is known the
    // camera ends up with mask 0.
    cullingMask = 0;
    for (const std::string& name : cullingLayers) {
        int layer = LayerFromName(name);
        if (layer < 0) {
            log::Writef("Camera '%s': unknown layer '%s' in cullingLayers", gameObject().name.c_str(),
                        name.c_str());
            continue;
        }
        cullingMask |= MaskOfLayer(layer);
    }
}

void Camera::OnEnable() { Cameras::Add(this); }
void Camera::OnDisable() { Cameras::Remove(this); }

bool Camera::AddOverlay(Camera& camera, int index) {
    if (HasOverlay(camera)) return false;
    // Empty handles go first so that index counts the remaining cameras; with two left, -1 or 5
    // appends at 2.
    std::erase_if(overlayStack_, [](const Handle<Camera>& h) { return h.IsEmpty(); });
    const int size = static_cast<int>(overlayStack_.size());
    const int at = index < 0 || index > size ? size : index;
    overlayStack_.insert(overlayStack_.begin() + at, Handle<Camera>(&camera));
    return true;
}

bool Camera::RemoveOverlay(const Camera& camera) {
    return std::erase_if(overlayStack_, [&](const Handle<Camera>& h) { return h.Get() == &camera; }) > 0;
}

bool Camera::HasOverlay(const Camera& camera) const {
    for (const auto& h : overlayStack_)
        if (h.Get() == &camera) return true;
    return false;
}

Matrix4 Camera::viewMatrix() const { return Matrix4::View(transform().position(), transform().rotation()); }

Matrix4 Camera::projectionMatrix() const {
    return Matrix4::Perspective(fieldOfView, ScreenInfo::aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    // In the camera's own frame (x right, y up, z forward), then the perspective divide.
    Vector3 local = transform().rotation().Inverse() * (world - transform().position());
    const float f = FocalLength(fieldOfView);
    // Keeps the divide finite for a point level with the camera, without flipping its side.
    const float z = std::fabs(local.z) > 1e-6f ? local.z : (local.z < 0 ? -1e-6f : 1e-6f);
    const float ndcX = local.x * f / ScreenInfo::aspect() / z;
    const float ndcY = local.y * f / z;
    // With a 90 degree field and aspect 1, local (0, 2, 4) gives ndcY 0.5 and y 0.75. The returned
    // z is the unclamped one.
    return {ndcX * 0.5f + 0.5f, ndcY * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(ScreenInfo::width()), v.y * static_cast<float>(ScreenInfo::height()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const float f = FocalLength(fieldOfView);
    const float ndcX = screen.x / static_cast<float>(ScreenInfo::width()) * 2 - 1;
    const float ndcY = screen.y / static_cast<float>(ScreenInfo::height()) * 2 - 1;
    Vector3 local(ndcX * screen.z * ScreenInfo::aspect() / f, ndcY * screen.z / f, screen.z);
    return transform().position() + transform().rotation() * local;
}

Camera* Camera::main(World& world) {
    Camera* lowest = nullptr;
    for (Camera* c : Cameras::All()) {
        if (&c->world() != &world) continue;
        // The tag wins at once, even on an overlay camera or one of greater depth.
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!c->overlay && (!lowest || c->depth < lowest->depth)) lowest = c;
    }
    return lowest;
}

Camera* Camera::shown(World& world) {
    Camera* top = nullptr;
    // With >= a tie goes to the camera later in the list, whereas main keeps the earlier one.
    for (Camera* c : Cameras::All())
        if (&c->world() == &world && !c->overlay && (!top || c->depth >= top->depth)) top = c;
    return top;
}

std::span<Camera* const> Camera::allActive() { return Cameras::All(); }

}  // namespace engine
