#pragma once
// What the match needs of a character's model: the animator and materials of the model shown
// now, its model index (weapons sound by it), and the level set-up's one-time model choice.
// The models and skins (progression) implement it as the character's ModelsGroup; a character
// without one plays without a model.
#include <vector>

#include "platform/core/Component.h"

namespace engine {
class Animator;
class GameObject;
class Material;
}  // namespace engine

class CharacterModel : public engine::Component {
public:
    static constexpr int kSurvivorTeam = 0;
    static constexpr int kKillerTeam = 1;

    int index = -1;      // model index; -1 = random (the level set-up may set it)
    int lastIndex = -1;  // the last random draw
    bool isinit = false;

    // The animator and materials of the model shown now; null and empty before the first.
    virtual engine::Animator* anim() const = 0;
    virtual const std::vector<engine::Material*>& mat() const = 0;
    virtual engine::GameObject* ModelObject() const = 0;
    // Shows the character's model now unless it has one already (it keeps that one).
    virtual void ChooseModelOnce() = 0;
};
