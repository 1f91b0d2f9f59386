#pragma once
// HumanSheid: the riot shield model in a character's weapon slot. The first blow that leaves
// its owner alive ("Damage") breaks it: the intact "model" hides, the "fracture" pieces are
// left in the level where they are, and the component switches itself off for good.
#include "platform/core/Component.h"

namespace engine {
class GameObject;
}
class HumanBase;

class HumanSheid : public engine::Component {
public:
    static constexpr int kBreakSound = 8;
    static constexpr int kChainsawOnShieldSound = 12;

    engine::GameObject* model = nullptr;     // child "model": the intact shield
    engine::GameObject* fracture = nullptr;  // child "fracture": the broken pieces
    HumanBase* human = nullptr;              // the owner, found through the weapon slot

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void GetDamage(HumanBase* victim);

private:
    engine::Routine FindOwner();
    bool listening_ = false;
};
