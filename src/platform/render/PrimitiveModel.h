#pragma once
// Characters built from primitives: a capsule body, a sphere head, two eyes and one accent
// (a hat, a backpack or a scarf, by model id), in a colour scheme of its own per model id.
// A killer is larger, with horns and red eyes. The model stands with its feet at its
// parent's origin and faces the parent's forward (+z); it is about 1.5 m tall (1.8 m for
// a killer). Every part has its own material, so one character can fade without the others.
// Weapons and props can be put together from the same AddPart.
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Primitives.h"

namespace engine {

class GameObject;
class MeshRenderer;
class Transform;
class World;

struct ModelColors {
    Color body;
    Color head;
    Color eyes;
    Color accent;
};

enum class ModelRole { Survivor, Killer };

class PrimitiveModel {
public:
    // Ids 0 .. kSchemeCount - 1 have distinct schemes; later ids repeat them.
    static constexpr int kSchemeCount = 12;
    static ModelColors Colors(int modelId, ModelRole role = ModelRole::Survivor);

    // A live object named "Model" under `parent` (nullptr: a root) with the parts "Body",
    // "Head", "EyeL", "EyeR", "Accent" (and "HornL", "HornR" for a killer).
    static GameObject* BuildCharacter(World& world, Transform* parent, int modelId,
                                      ModelRole role = ModelRole::Survivor);

    // A child part: a primitive with its own Lit material of `color`.
    static MeshRenderer* AddPart(World& world, Transform& parent, std::string name, PrimitiveType shape,
                                 Vector3 localPosition, Vector3 localScale, Color color,
                                 Quaternion localRotation = Quaternion::Identity(),
                                 MeshDetail detail = MeshDetail::Normal);
};

}  // namespace engine
