#pragma once
// The model group of a character: the catalogue model shown under it, with its
// ModelParameter, Animator and materials. Before the character's first frame (or when the
// level set-up asks first) it makes its one model choice: the player's character wears the
// chosen survivor ("HumanIndex"), an AI character the model the level gave it or a random one
// (an AI given survivor 0 wears a random animal). On "ZombieShow" for its own character it
// changes to a killer model. Every model hands its character its attack judge.
//
// When the catalogue or a model template does not load, a plain primitive character stands in
// (logged), so a character is never invisible.
#include <string>
#include <vector>

#include "match/characters/CharacterModel.h"
#include "platform/core/Handle.h"

class CasqueControl;
class HumanBase;
class ModelObjects;
class ModelParameter;

class ModelsGroup : public CharacterModel {
public:
    // ---- editor values ----
    // Attack judges that replace the catalogue's (a level or a test that wants one weapon);
    // empty: the catalogue model's own.
    std::string attackMethod;
    std::string killerAttackMethod;
    // Animator definition of the stand-in model.
    std::string controllerPath = "animators/Character";

    // ---- state ----
    ModelObjects* modelObjects = nullptr;
    engine::Handle<engine::GameObject> Model;  // the model object shown now
    ModelParameter* Parameter = nullptr;       // its ModelParameter (none on a stand-in)
    HumanBase* player = nullptr;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Shows model `modelIndex` of `team` (0 survivors, 1 killers).
    void SetModel(int team, int modelIndex);
    void SetRandomModel(int team);
    // The killer's look for `human` when it is this group's character.
    void KillerShow(HumanBase* human);

    engine::Animator* anim() const override { return anim_; }
    const std::vector<engine::Material*>& mat() const override { return mat_; }
    engine::GameObject* ModelObject() const override { return Model.Get(); }
    void ChooseModelOnce() override;
    CasqueControl* weaponControl() const;
    CasqueControl* casqueControl() const;
    // The judge name the character got with the model shown now.
    const std::string& shownAttackMethod() const { return shownAttackMethod_; }

private:
    bool IsPlayer() const;
    void ShowModel(int team, int modelIndex);
    int ShowRandomModel(int team);
    void Show(int team, int modelIndex, bool fromAnimals);
    void Adopt(engine::GameObject* model, const std::string& method);
    engine::GameObject* BuildStandIn(int team, int modelId);
    void CollectMaterials();

    engine::Animator* anim_ = nullptr;
    std::vector<engine::Material*> mat_;
    std::string shownAttackMethod_;
};
