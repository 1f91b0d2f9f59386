#pragma once
// OverReaction: squash and stretch of an object's own mesh. When the object moves, its mesh
// stretches along the direction of travel and thins across it; when it stops or turns, the
// deformation swings back and settles. It only rewrites the mesh's vertices (the object, its
// physics and its other meshes are left alone), once per physics step, and not at all in a
// run that draws nothing (the energies still follow the motion).
//
// Per axis, the motion energy follows the step's displacement: it kicks against a start or a
// reversal, follows a steady motion at `deformPower` times the step, and decays by
// `undeformPower` per step at rest. Its length along the motion, m, gives the factors:
// 1 + m along the motion (1 + m / max when m < 0) and 1 - m / max across it, both clamped to
// [minDeformScale, maxDeformScale].
//
// Costs: one pass over the vertices per physics step (a dot product and two scalings each)
// into a buffer sized once (the mesh is the object's own copy, made when created); for meshes
// of a few hundred vertices.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace engine {
class Mesh;
}

class OverReaction : public engine::Component {
public:
    // ---- editor values ----
    float maxDeformScale = 3;
    float minDeformScale = 0.2f;
    float deformPower = 5;
    float undeformPower = 0.5f;

    void Awake() override;
    void FixedUpdate() override;

    engine::Vector3 CrntMove() const { return crntMove; }
    engine::Vector3 MoveEnergy() const { return moveEnergy; }
    // The scale factors in the motion's frame: (across, along, across).
    engine::Vector3 DeformEnergy() const { return deformEnergy; }

    // One axis of the motion energy for a step `c` after a step `p`.
    float NextEnergy(float c, float p, float e) const;
    // (across, along, across) for a motion length `m` along the step.
    engine::Vector3 FactorsFor(float m) const;

private:
    void Deform();

    engine::Mesh* baseMesh = nullptr;
    std::vector<engine::Vector3> baseVertices;
    std::vector<engine::Vector3> deformed_;
    engine::Vector3 prevPosition;
    engine::Vector3 crntMove;
    engine::Vector3 prevMove;
    engine::Vector3 moveEnergy;
    engine::Vector3 deformEnergy{1, 1, 1};
    bool baseShapeShown_ = true;  // nothing to rewrite while the factors stay 1
};
