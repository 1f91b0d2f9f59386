#include "combat/props/ShaderSpeedControl.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ScreenInfo.h"

namespace {
constexpr float kTurnRate = 15;
constexpr float kShrinkRate = 3;
constexpr float kUnchanged = 1e-4f;  // a change of the trail below this is not drawn anew
}  // namespace

void ShaderSpeedControl::Awake() { OpenSpeedEffect(); }

void ShaderSpeedControl::OpenSpeedEffect() {
    SetEnabled(true);
    ReGetMaterials();
    lastPos = transform().position();
    dir = transform().forward();
    WriteDataToMaterials();
}

// A closed trail is taken off the body: left at its last length it would stand frozen,
// pointing the way the character last ran.
void ShaderSpeedControl::CloseSpeedEffect() {
    SetEnabled(false);
    range = 0;
    WriteDataToMaterials();
}

void ShaderSpeedControl::ReGetMaterials() {
    allMats.clear();
    std::vector<engine::MeshRenderer*> renderers;
    gameObject().GetComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* r : renderers) allMats.push_back(&r->material());
}

// The trail is only drawn, never read by the match: a run that draws nothing skips it.
void ShaderSpeedControl::Update() {
    if (allMats.empty() || !engine::ScreenInfo::drawn()) return;
    const float dt = world().time().deltaTime;
    const engine::Vector3 pos = transform().position();
    const engine::Vector3 moved = pos - lastPos;
    if (moved.SqrMagnitude() > 0) {
        range += moved.Magnitude();
        const float t = std::min(1.0f, dt * kTurnRate);
        dir = dir + (moved.Normalized() - dir) * t;
    } else {
        range -= dt * kShrinkRate;
    }
    range = std::clamp(range, 0.0f, kMaxRange);
    // The materials already hold values this close: a body standing or running straight
    // costs no writes (a model has a dozen materials, each looked up by name).
    if (std::abs(range - writtenRange_) > kUnchanged || (dir - writtenDir_).SqrMagnitude() > kUnchanged * kUnchanged)
        WriteDataToMaterials();
    lastPos = pos;
}

void ShaderSpeedControl::WriteDataToMaterials() {
    writtenRange_ = range;
    writtenDir_ = dir;
    for (engine::Material* m : allMats) {
        m->SetFloat("_Range", range);
        m->SetVector("forwaddDir", {dir.x, dir.y, dir.z, 0});
    }
}
