/*
 * Casts rays from the camera to the player, the switches and the exit door, and fades the walls
 * they meet. Each late update collects the blocking walls in now_, compares them with faded_ from
 * the previous pass, changes only the differences and then makes now_ the new faded_. Only the
 * first count_ and nowCount_ entries of the two arrays are meaningful.
 */
#include "match/camera/SeeThroughWalls.h"

#include <algorithm>

#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "match/level_objects/ButtonProp.h"
#include "match/level_objects/Door.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {
// Past a wall's near face before the next ray, so it does not meet the same wall again.
constexpr float kStepPast = 0.05f;
}  // namespace

void SeeThroughWalls::LateUpdate() {
    nowCount_ = 0;
    const engine::Vector3 eye = transform().position();
    const engine::Vector3 lift{0, targetHeight, 0};
    if (HumanBase* player = GameManager::Player()) CollectBetween(eye, player->transform().position() + lift);
    if (!match_) match_ = world().FindObjectOfType<GameManager>();
    if (GameManager* match = match_.Get()) {
        for (ButtonProp* button : match->ButtonProps())
            if (button) CollectBetween(eye, button->transform().position() + lift);
        if (Door* exit = match->upDoor()) CollectBetween(eye, exit->transform().position() + lift);
    }
    // Give back the walls that hide nothing now; fade the new ones.
    for (int i = 0; i < count_; ++i) {
        // The handle is empty if the wall is gone by now; such an entry simply drops out of the
        // list.
        engine::MeshRenderer* wall = faded_[i].Get();
        const bool still = std::find(now_.begin(), now_.begin() + nowCount_, faded_[i]) != now_.begin() + nowCount_;
        if (wall && !still) SetFaded(*wall, false, 1);
    }
    for (int i = 0; i < nowCount_; ++i) {
        // Walls already see-through are skipped, so their material is written only when their
        // state changes.
        const bool was = std::find(faded_.begin(), faded_.begin() + count_, now_[i]) != faded_.begin() + count_;
        if (engine::MeshRenderer* wall = now_[i].Get(); wall && !was) SetFaded(*wall, true, fadedAlpha);
    }
    std::copy(now_.begin(), now_.begin() + nowCount_, faded_.begin());
    count_ = nowCount_;
}

void SeeThroughWalls::CollectBetween(engine::Vector3 from, engine::Vector3 to) {
    static const engine::LayerMask walls = engine::MaskOf({"Wall"});
    engine::Vector3 origin = from;
    for (int i = 0; i < kWallsPerRay; ++i) {
        const engine::Vector3 toTarget = to - origin;
        const float distance = toTarget.Magnitude();
        // Ends the walk close to the target and also keeps the division below away from a zero
        // length.
        if (distance < kStepPast) return;
        const engine::Vector3 direction = toTarget / distance;
        engine::RaycastHit hit;
        if (!engine::physics::Raycast(origin, direction, hit, distance, walls, engine::QueryTriggers::Ignore)) return;
        if (hit.collider) Keep(hit.collider->gameObject().GetComponentInChildren<engine::MeshRenderer>());
        // With the target 10 units away and a wall hit at 4, the next ray starts at 4.05 and
        // covers the remaining 5.95.
        origin = hit.point + direction * kStepPast;
    }
}

void SeeThroughWalls::Keep(engine::MeshRenderer* wall) {
    // Once 24 walls are held, further ones are left out of this pass and stay opaque.
    if (!wall || nowCount_ >= kMaxFaded) return;
    const engine::Handle<engine::MeshRenderer> h(wall);
    // Several rays can meet the same wall; storing it once saves room and keeps it from being
    // faded twice.
    if (std::find(now_.begin(), now_.begin() + nowCount_, h) == now_.begin() + nowCount_) now_[nowCount_++] = h;
}

void SeeThroughWalls::SetFaded(engine::MeshRenderer& wall, bool faded, float alpha) {
    engine::Material& material = wall.material();
    material.SetSurface(faded ? engine::SurfaceMode::Transparent : engine::SurfaceMode::Opaque);
    engine::Color c = material.color();
    c.a = alpha;
    material.SetColor(c);
}
