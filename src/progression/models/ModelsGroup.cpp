#include "progression/models/ModelsGroup.h"

#include <algorithm>

#include "combat/audio/OtherAudioSourcePlay.h"
#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/KeyCatalogue.h"
#include "match/attributes/AnimRootMotion.h"
#include "match/characters/HumanBase.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ProceduralPose.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveModel.h"
#include "platform/render/Primitives.h"
#include "platform/store/PreferenceStore.h"
#include "progression/models/ModelObjects.h"
#include "progression/models/ModelParameter.h"

namespace {

// The stand-in's arm that swings on "Attack" (and a killer's weapon in its hand).
constexpr engine::Vector3 kShoulder{0.36f, 1.0f, 0};
// Measured from the shoulder: a box 0.45 high centred at -0.22 reaches from about 0 down to
// -0.445, so the arm hangs from the point it swings about.
constexpr engine::Vector3 kArmCentre{0, -0.22f, 0};
constexpr engine::Vector3 kArmSize{0.12f, 0.45f, 0.12f};
// At the arm's lower end; 0.6 long about 0.25, it runs from -0.05 to 0.55 along z.
constexpr engine::Vector3 kWeaponCentre{0, -0.45f, 0.25f};
constexpr engine::Vector3 kWeaponSize{0.08f, 0.08f, 0.6f};
constexpr engine::Color kWeaponColor{0.3f, 0.3f, 0.32f, 1};
// The killer model with a second sound of its own (the chainsaw).
constexpr int kSecondKillerModel = 1;
constexpr float kKillerOtherAudioDelay = 0.1f;
constexpr const char* kStandInKillerJudge = "axe";

}  // namespace

void ModelsGroup::Awake() {
    player = gameObject().GetComponent<HumanBase>();
    modelObjects = ModelObjects::Instance();
}

void ModelsGroup::Start() { ChooseModelOnce(); }

// Whichever call comes first makes the choice and later ones return, so Start does not replace a
// model chosen before it. The character and the catalogue are fetched here too, in case Awake has
// not run yet.
void ModelsGroup::ChooseModelOnce() {
    if (isinit) return;
    isinit = true;
    if (!player) player = gameObject().GetComponent<HumanBase>();
    if (!modelObjects) modelObjects = ModelObjects::Instance();
    // Only the player's object reads the stored survivor; other characters use the index already
    // set on them.
    if (IsPlayer()) index = engine::Preferences().GetInt(PrefKeys::HumanIndex.name, PrefKeys::HumanIndex.defaultValue);
    if (index < 0)
        SetRandomModel(kSurvivorTeam);
    else
        SetModel(kSurvivorTeam, index);
}

void ModelsGroup::OnEnable() {
    EventCenter::AddListener<HumanBase*>(GameEvents::ZombieShow, this, &ModelsGroup::KillerShow);
}

// Mirrors OnEnable, so a disabled group does not answer the event and does not stay registered.
void ModelsGroup::OnDisable() {
    EventCenter::RemoveListener<HumanBase*>(GameEvents::ZombieShow, this, &ModelsGroup::KillerShow);
}

// Decided by the object's name alone, so renaming that object changes which preferences and models
// it gets.
bool ModelsGroup::IsPlayer() const { return gameObject().name == "Player"; }

void ModelsGroup::SetModel(int team, int modelIndex) {
    index = modelIndex;
    ShowModel(team, modelIndex);
}

// Leaves index as it is: a negative one stays negative, and KillerShow can draw again from the
// killers.
void ModelsGroup::SetRandomModel(int team) { lastIndex = ShowRandomModel(team); }

void ModelsGroup::KillerShow(HumanBase* human) {
    // The event names one character and reaches all listening groups, so each answers only for its
    // own. The null test comes first because a group without a character would otherwise match a
    // null sender.
    if (!human || human != player) return;
    if (IsPlayer()) {
        const int trial = engine::Preferences().GetInt(PrefKeys::TryGetCharacter.name, PrefKeys::TryGetCharacter.defaultValue);
        // A trial value other than -1 goes before the stored killer: trial 2 with KillerIndex 0
        // shows killer 2.
        index = trial != -1 ? trial : engine::Preferences().GetInt(PrefKeys::KillerIndex.name, 0);
        ShowModel(kKillerTeam, index);
    } else if (lastIndex != 0) {
        // An AI whose random draw was the first entry keeps the model it has.
        if (index < 0)
            lastIndex = ShowRandomModel(kKillerTeam);
        else
            ShowModel(kKillerTeam, index);
    }
    // A fixed index decides before a random draw: index 1 asks for the second sound whatever
    // lastIndex is, while index -1 leaves it to the draw.
    const int shown = index >= 0 ? index : lastIndex;
    if (shown == kSecondKillerModel)
        Invoke(kKillerOtherAudioDelay, [] {
            // Read when the delay has passed, so a volume changed in the meantime counts.
            const float volume = engine::Preferences().GetFloat(PrefKeys::SoundVolume.name, PrefKeys::SoundVolume.defaultValue);
            EventCenter::Broadcast<float>(GameEvents::KillerOtherAudio, volume);
        });
}

void ModelsGroup::ShowModel(int team, int modelIndex) {
    const int count = static_cast<int>(modelObjects->GetTeam(team).size());
    const int clamped = count > 0 ? std::clamp(modelIndex, 0, count - 1) : 0;
    // For characters other than the player, survivor 0 stands for a random animal model; the
    // player gets the real entry 0. Without animals everyone gets entry 0.
    const bool animal = team == kSurvivorTeam && clamped == 0 && !IsPlayer() && !modelObjects->Animal.empty();
    if (animal)
        Show(team, world().random().Range(0, static_cast<int>(modelObjects->Animal.size())), true);
    else
        Show(team, clamped, false);
}

int ModelsGroup::ShowRandomModel(int team) {
    const int count = static_cast<int>(modelObjects->GetTeam(team).size());
    int drawn = count > 0 ? world().random().Range(0, count) : 0;
    const bool animal = team == kSurvivorTeam && drawn == 0 && !modelObjects->Animal.empty();
    // From here the number is a position in Animal, and it is also what the caller receives: a
    // first draw of 0 and then 2 returns 2.
    if (animal) drawn = world().random().Range(0, static_cast<int>(modelObjects->Animal.size()));
    Show(team, drawn, animal);
    return drawn;
}

void ModelsGroup::Show(int team, int modelIndex, bool fromAnimals) {
    const std::vector<ModelObjects::ModelMessage>& list = fromAnimals ? modelObjects->Animal : modelObjects->GetTeam(team);
    engine::GameObject* model = nullptr;
    std::string method;
    if (modelIndex >= 0 && modelIndex < static_cast<int>(list.size())) {
        const ModelObjects::ModelMessage& entry = list[static_cast<std::size_t>(modelIndex)];
        model = modelObjects->InstantiateModel(entry, transform());
        method = entry.attackMethod;
    }
    // Reached both when the index is outside the list and when the template does not load, so
    // Adopt below has a model in either case.
    if (!model) {
        engine::log::Writef("%s: model %d of team %d is missing; a stand-in is shown", gameObject().name.c_str(),
                            modelIndex, team);
        model = BuildStandIn(team, modelIndex);
        method = team == kKillerTeam ? kStandInKillerJudge : "";
    }
    const std::string& overrideMethod = team == kKillerTeam ? killerAttackMethod : attackMethod;
    Adopt(model, overrideMethod.empty() ? method : overrideMethod);
    if (team == kKillerTeam && modelIndex == kSecondKillerModel && !fromAnimals)
        OtherAudioSourcePlay::AttachChainsawEngine(*model);
}

void ModelsGroup::Adopt(engine::GameObject* model, const std::string& method) {
    // The comparison keeps a model that is adopted again from being destroyed.
    if (engine::GameObject* old = Model.Get(); old && old != model) world().Destroy(old);
    Model = model;
    // Null for a model without the component; the slot getters at the end allow for that.
    Parameter = model->GetComponent<ModelParameter>();
    anim_ = model->GetComponent<engine::Animator>();
    CollectMaterials();
    shownAttackMethod_ = method;
    // Last, so Model, Parameter and the materials already describe the new model when the
    // character changes its judge.
    if (player) player->ChangeAttackJudge(method);
}

engine::GameObject* ModelsGroup::BuildStandIn(int team, int modelId) {
    engine::World& w = world();
    const bool killer = team == kKillerTeam;
    const engine::ModelRole role = killer ? engine::ModelRole::Killer : engine::ModelRole::Survivor;
    engine::GameObject* model = engine::PrimitiveModel::BuildCharacter(w, &transform(), std::max(modelId, 0), role);
    auto* animator = model->AddComponent<engine::Animator>();
    animator->SetController(controllerPath);

    // An object of its own at the shoulder, so the pose swings the arm and the weapon, both parts
    // of it, together.
    engine::GameObject* arm = w.CreateObject("Arm", &model->transform());
    arm->transform().SetLocalPosition(kShoulder);
    const engine::Color armColor = engine::PrimitiveModel::Colors(modelId, role).body;
    engine::PrimitiveModel::AddPart(w, arm->transform(), "ArmMesh", engine::PrimitiveType::Box, kArmCentre, kArmSize,
                                    armColor);
    if (killer)
        engine::PrimitiveModel::AddPart(w, arm->transform(), "Weapon", engine::PrimitiveType::Box, kWeaponCentre,
                                        kWeaponSize, kWeaponColor);
    auto* pose = model->AddComponent<engine::ProceduralPose>();
    pose->swing = arm;
    // The pose is given the same animator that received the controller above, so both follow one
    // state.
    pose->SetAnimator(animator);
    model->AddComponent<AnimRootMotion>();
    return model;
}

void ModelsGroup::CollectMaterials() {
    // Emptied before the test for a model, so no pointers to the old model's materials remain when
    // there is none.
    mat_.clear();
    engine::GameObject* model = Model.Get();
    if (!model) return;
    std::vector<engine::MeshRenderer*> renderers;
    model->GetComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* r : renderers) mat_.push_back(&r->material());
}

// Null without a ModelParameter, so callers must test the result.
CasqueControl* ModelsGroup::weaponControl() const { return Parameter ? Parameter->weaponControl : nullptr; }
CasqueControl* ModelsGroup::casqueControl() const { return Parameter ? Parameter->headControl : nullptr; }
