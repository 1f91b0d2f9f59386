#pragma once
// Turns the player's upgrade levels into the character's parameters: p_Para := the editor's
// start values + the upgrade bonuses (health excepted).
#include "match/characters/Player_Parameter.h"
#include "platform/core/Component.h"
#include "platform/reactive/Observable.h"

class HumanBase;
class CharacterModel;

class PlayerAttribute : public engine::Component {
public:
    Player_Parameter _startParameter;  // editor value: the character's base values
    HumanBase* humanBase = nullptr;
    CharacterModel* modelsGroup = nullptr;
    // Upgrade bonuses; every value it takes is applied (SetAttribute).
    engine::ReactiveProperty<Player_Parameter> _deltaPara;

    void Start() override;
    // Fills the bonuses from the stored upgrade levels of the chosen characters.
    void InitDeltaPara();
    void SetAttribute();
    // Speed bonus of an upgrade level: 0.12667 per level up to 6, half that above.
    static float ChangeSpeed(int level);
};
