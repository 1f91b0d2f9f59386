/*
 * Keeps two lists of local poses keyed by object id: the poses before a step, and the stepped
 * poses that blending overwrites. The order is CaptureBeforeStep, the step, Blend, drawing,
 * Restore. A second Blend without Restore would take blended poses for stepped ones and lose the
 * real values.
 */
#include "app/WindowedGameInterpolation.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace {
bool Same(const engine::Quaternion& a, const engine::Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
bool Same(const engine::Vector3& a, const engine::Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
}  // namespace

StepInterpolation::StepInterpolation() {
    before_.reserve(kCapacity);
    stepped_.reserve(kCapacity);
}

void StepInterpolation::CaptureBeforeStep(const engine::World& world) {
    before_.clear();
    for (const auto& object : world.objects()) {
        if (before_.size() == kCapacity) break;
        const engine::Transform& t = object->transform();
        before_.push_back({object->Id(), t.localPosition(), t.localRotation()});
    }
}

void StepInterpolation::Blend(float alpha) {
    stepped_.clear();
    for (const Sample& was : before_) {
        // Looked up again by id, because the step may have destroyed the object since the capture.
        auto* object = static_cast<engine::GameObject*>(engine::Object::Resolve(was.id));
        if (!object || !object->activeInHierarchy()) continue;
        engine::Transform& t = object->transform();
        const engine::Vector3 position = t.localPosition();
        const engine::Quaternion rotation = t.localRotation();
        if (Same(position, was.position) && Same(rotation, was.rotation)) continue;
        if ((position - was.position).Magnitude() > kSnapDistance) continue;
        // Saved before the setters overwrite it: x going from 1 to 2 at alpha 0.25 is drawn at
        // 1.25, while 2 is kept for Restore.
        stepped_.push_back({was.id, position, rotation});
        t.SetLocalPosition(engine::Vector3::Lerp(was.position, position, alpha));
        t.SetLocalRotation(engine::Quaternion::Slerp(was.rotation, rotation, alpha));
    }
}

void StepInterpolation::Restore() {
    for (const Sample& s : stepped_) {
        auto* object = static_cast<engine::GameObject*>(engine::Object::Resolve(s.id));
        if (!object) continue;
        object->transform().SetLocalPosition(s.position);
        object->transform().SetLocalRotation(s.rotation);
    }
    // Emptied so that a repeated Restore cannot write old poses over a later step.
    stepped_.clear();
}
