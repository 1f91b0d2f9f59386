#pragma once
// PropBase: the base of touchable level objects (switches, coins). When a body tagged
// "Player" that carries a living character enters the trigger volume, and the character's
// side shares a bit with TgType and CustonBool accepts it, PlayAction runs and the pickup's
// own collider is disabled: each pickup fires once. A pickup whose collider is disabled
// counts as touched.
#include "match/characters/PlayerType.h"
#include "platform/core/Component.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine
class HumanBase;

class PropBase : public engine::Component {
public:
    // Which sides may touch it (a mask: All accepts both).
    PlayerType TgType = PlayerType::All;
    engine::Collider* coll = nullptr;   // its own trigger collider
    engine::GameObject* model = nullptr;  // the child "in"

    // What touching does; the base does nothing.
    virtual void PlayAction(HumanBase* human);
    void Awake() override;
    // An extra condition on who may touch it; the base accepts everyone.
    virtual bool CustonBool(HumanBase* human);
    void OnTriggerEnter(engine::Collider& other) override;

    bool isTouch() const;

protected:
    // Finds the collider and the model if they have not been found yet.
    void FindParts();
};
