/*
 * Measures how far the object moved since the last frame and turns that into a trail length and a
 * smoothed direction for the materials below it. Opening the effect enables the component,
 * collects the materials and sets the starting position; Update then runs until closing disables
 * it.
 */
#include "combat/props/ShaderSpeedControl.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {
constexpr float kTurnRate = 15;
constexpr float kShrinkRate = 3;
}  // namespace

void ShaderSpeedControl::Awake() { OpenSpeedEffect(); }

void ShaderSpeedControl::OpenSpeedEffect() {
    SetEnabled(true);
    ReGetMaterials();
    // Taken anew at each opening, otherwise the way covered while disabled would count as one huge
    // step.
    lastPos = transform().position();
    dir = transform().forward();
}

void ShaderSpeedControl::CloseSpeedEffect() { SetEnabled(false); }

void ShaderSpeedControl::ReGetMaterials() {
    allMats.clear();
    std::vector<engine::MeshRenderer*> renderers;
    gameObject().GetComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* r : renderers) allMats.push_back(&r->material());
}

void ShaderSpeedControl::Update() {
    if (allMats.empty()) return;
    const float dt = world().time().deltaTime;
    const engine::Vector3 pos = transform().position();
    const engine::Vector3 moved = pos - lastPos;
    if (moved.SqrMagnitude() > 0) {
        range += moved.Magnitude();
        // Capped at 1 so that a slow frame cannot overshoot: 0.02 s blends in 0.3 of the new
        // direction, 0.1 s would give 1.5.
        const float t = std::min(1.0f, dt * kTurnRate);
        dir = dir + (moved.Normalized() - dir) * t;
    } else {
        range -= dt * kShrinkRate;
    }
    range = std::clamp(range, 0.0f, kMaxRange);
    WriteDataToMaterials();
    lastPos = pos;
}

void ShaderSpeedControl::WriteDataToMaterials() {
    for (engine::Material* m : allMats) {
        m->SetFloat("_Range", range);
        m->SetVector("forwaddDir", {dir.x, dir.y, dir.z, 0});
    }
}
