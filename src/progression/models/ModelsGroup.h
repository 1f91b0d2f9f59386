#pragma once
// The model group of a character: the model object shown under it, that model's Animator and
// its body materials. Before the character's first frame it shows the character's model; on
// "ZombieShow" for its own character it changes to the killer's look.
//
// Present, simplest form: the engine's primitive characters (a colour scheme per model index,
// the killer larger and horned, with an arm that swings and a weapon for the killer); the
// model and skin catalogue, animal survivors and the skins come later. The player's model
// index is the stored chosen character. Every part has its own material.
#include <string>
#include <vector>

#include "match/characters/CharacterModel.h"
#include "platform/core/Handle.h"

class HumanBase;

class ModelsGroup : public CharacterModel {
public:
    engine::Handle<engine::GameObject> Model;  // the model object shown now
    HumanBase* player = nullptr;
    // Attack judge names handed to the character with each side's model.
    std::string attackMethod;               // survivor model: "" bare-handed, "gun", "dun"
    std::string killerAttackMethod = "axe";  // killer model: "hook", anything else a melee swing
    // Animator definition of the models.
    std::string controllerPath = "animators/Character";

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Shows model `index` of `team` (0 survivors, 1 killers) and hands its weapon to the
    // character.
    void SetModel(int team, int modelIndex);
    void SetRandomModel(int team);
    // The killer's look for `human` when it is this group's character.
    void KillerShow(HumanBase* human);

    engine::Animator* anim() const override { return anim_; }
    const std::vector<engine::Material*>& mat() const override { return mat_; }
    engine::GameObject* ModelObject() const override { return Model.Get(); }
    void ChooseModelOnce() override;

private:
    void ShowModel(int team);
    void CollectMaterials();

    engine::Animator* anim_ = nullptr;
    std::vector<engine::Material*> mat_;
    int team_ = kSurvivorTeam;
};
