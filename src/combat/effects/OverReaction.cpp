#include "combat/effects/OverReaction.h"

#include <algorithm>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ScreenInfo.h"

namespace {

int Sign(float v) { return (v > 0) - (v < 0); }

// The renderer's primitive meshes are shared by every object that shows one: the effect
// deforms a copy of its own.
std::shared_ptr<engine::Mesh> OwnCopy(const engine::Mesh& shared) {
    auto copy = std::make_shared<engine::Mesh>(shared.name);
    copy->SetVertices(shared.vertices());
    copy->SetNormals(shared.normals());
    copy->SetUVs(shared.uvs());
    copy->editIndices() = shared.indices();
    copy->MarkChanged();
    return copy;
}

}  // namespace

void OverReaction::Awake() {
    prevPosition = transform().position();
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->mesh()) return;
    std::shared_ptr<engine::Mesh> own = OwnCopy(*renderer->mesh());
    renderer->SetMesh(own);
    baseMesh = own.get();
    baseVertices = own->vertices();
    deformed_.resize(baseVertices.size());
}

float OverReaction::NextEnergy(float c, float p, float e) const {
    if (c == 0) return undeformPower * e;
    if (Sign(c) != Sign(p)) return e - c;  // reversed, or started from rest
    if (Sign(c) != Sign(e)) return c + e;
    return c > 0 ? std::max(deformPower * c, undeformPower * e) : std::min(deformPower * c, undeformPower * e);
}

engine::Vector3 OverReaction::FactorsFor(float m) const {
    const float along = std::clamp(1 + (m < 0 ? m / maxDeformScale : m), minDeformScale, maxDeformScale);
    const float across = std::clamp(1 - m / maxDeformScale, minDeformScale, maxDeformScale);
    return {across, along, across};
}

void OverReaction::FixedUpdate() {
    const engine::Vector3 position = transform().position();
    crntMove = position - prevPosition;
    moveEnergy = {NextEnergy(crntMove.x, prevMove.x, moveEnergy.x), NextEnergy(crntMove.y, prevMove.y, moveEnergy.y),
                  NextEnergy(crntMove.z, prevMove.z, moveEnergy.z)};
    const float m = moveEnergy.Magnitude() *
                    engine::Vector3::Dot(moveEnergy.Normalized(), crntMove.Normalized());
    deformEnergy = FactorsFor(m);
    Deform();
    prevPosition = position;
    prevMove = crntMove;
}

// Scaling by `across` everywhere and by `along` on the motion's axis is, for each vertex v,
// across * v + (along - across) * (v . d) * d, with d the motion's direction in the mesh's own
// frame: one turn per step instead of four per vertex.
void OverReaction::Deform() {
    if (!baseMesh || baseMesh->vertexCount() != static_cast<int>(baseVertices.size())) return;
    if (!engine::ScreenInfo::drawn()) return;  // the mesh is only seen
    const bool baseShape = deformEnergy == engine::Vector3(1, 1, 1);
    if (baseShape && baseShapeShown_) return;
    baseShapeShown_ = baseShape;
    engine::Vector3 motion = moveEnergy.Normalized();
    if (motion.SqrMagnitude() < 1e-12f) motion = engine::Vector3::Up();  // no motion: the along axis stays up
    const engine::Vector3 d = (transform().localRotation().Inverse() * motion).Normalized();
    const float across = deformEnergy.x;
    const float extra = deformEnergy.y - across;
    for (std::size_t i = 0; i < baseVertices.size(); ++i) {
        const engine::Vector3 v = baseVertices[i];
        deformed_[i] = v * across + d * (extra * engine::Vector3::Dot(v, d));
    }
    baseMesh->SetVertices(deformed_);
}
