#include "progression/models/ModelsGroup.h"

#include "combat/audio/OtherAudioSourcePlay.h"
#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/KeyCatalogue.h"
#include "match/attributes/AnimRootMotion.h"
#include "match/characters/HumanBase.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ProceduralPose.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveModel.h"
#include "platform/render/Primitives.h"
#include "platform/store/PreferenceStore.h"

namespace {

// The arm that swings on "Attack" (and the killer's weapon in its hand), from the shoulder.
constexpr engine::Vector3 kShoulder{0.36f, 1.0f, 0};
constexpr engine::Vector3 kArmCentre{0, -0.22f, 0};
constexpr engine::Vector3 kArmSize{0.12f, 0.45f, 0.12f};
constexpr engine::Vector3 kWeaponCentre{0, -0.45f, 0.25f};
constexpr engine::Vector3 kWeaponSize{0.08f, 0.08f, 0.6f};
constexpr engine::Color kWeaponColor{0.3f, 0.3f, 0.32f, 1};
// The killer model with a second sound of its own (the chainsaw).
constexpr int kSecondKillerModel = 1;
constexpr float kKillerOtherAudioDelay = 0.1f;

}  // namespace

void ModelsGroup::Awake() { player = gameObject().GetComponent<HumanBase>(); }

void ModelsGroup::Start() { ChooseModelOnce(); }

void ModelsGroup::ChooseModelOnce() {
    if (isinit) return;
    isinit = true;
    if (!player) player = gameObject().GetComponent<HumanBase>();
    if (gameObject().name == "Player") index = engine::Preferences().GetInt(PrefKeys::HumanIndex.name, 0);
    if (index < 0)
        SetRandomModel(kSurvivorTeam);
    else
        SetModel(kSurvivorTeam, index);
}

void ModelsGroup::OnEnable() {
    EventCenter::AddListener<HumanBase*>(GameEvents::ZombieShow, this, &ModelsGroup::KillerShow);
}

void ModelsGroup::OnDisable() {
    EventCenter::RemoveListener<HumanBase*>(GameEvents::ZombieShow, this, &ModelsGroup::KillerShow);
}

void ModelsGroup::SetModel(int team, int modelIndex) {
    index = modelIndex;
    ShowModel(team);
}

void ModelsGroup::SetRandomModel(int team) {
    lastIndex = world().random().Range(0, engine::PrimitiveModel::kSchemeCount);
    ShowModel(team);
}

void ModelsGroup::KillerShow(HumanBase* human) {
    if (!human || human != player) return;
    if (gameObject().name == "Player") {
        const int trial = engine::Preferences().GetInt(PrefKeys::TryGetCharacter.name, -1);
        index = trial != -1 ? trial : engine::Preferences().GetInt(PrefKeys::KillerIndex.name, 0);
    }
    ShowModel(kKillerTeam);
    if (index == kSecondKillerModel)
        Invoke(kKillerOtherAudioDelay, [] {
            const float volume = engine::Preferences().GetFloat(PrefKeys::SoundVolume.name, 1);
            EventCenter::Broadcast<float>(GameEvents::KillerOtherAudio, volume);
        });
}

void ModelsGroup::ShowModel(int team) {
    team_ = team;
    engine::World& w = world();
    if (engine::GameObject* old = Model.Get()) w.Destroy(old);

    const bool killer = team == kKillerTeam;
    const int modelId = index >= 0 ? index : (lastIndex >= 0 ? lastIndex : 0);
    const engine::ModelRole role = killer ? engine::ModelRole::Killer : engine::ModelRole::Survivor;
    engine::GameObject* model = engine::PrimitiveModel::BuildCharacter(w, &transform(), modelId, role);
    auto* animator = model->AddComponent<engine::Animator>();
    animator->SetController(controllerPath);

    engine::GameObject* arm = w.CreateObject("Arm", &model->transform());
    arm->transform().SetLocalPosition(kShoulder);
    const engine::Color armColor = engine::PrimitiveModel::Colors(modelId, role).body;
    engine::PrimitiveModel::AddPart(w, arm->transform(), "ArmMesh", engine::PrimitiveType::Box, kArmCentre,
                                    kArmSize, armColor);
    if (killer)
        engine::PrimitiveModel::AddPart(w, arm->transform(), "Weapon", engine::PrimitiveType::Box, kWeaponCentre,
                                        kWeaponSize, kWeaponColor);

    auto* pose = model->AddComponent<engine::ProceduralPose>();
    pose->swing = arm;
    pose->SetAnimator(animator);
    model->AddComponent<AnimRootMotion>();
    if (killer && modelId == kSecondKillerModel) OtherAudioSourcePlay::AttachChainsawEngine(*model);

    Model = model;
    anim_ = animator;
    CollectMaterials();
    if (player) player->ChangeAttackJudge(killer ? killerAttackMethod : attackMethod);
}

void ModelsGroup::CollectMaterials() {
    mat_.clear();
    engine::GameObject* model = Model.Get();
    if (!model) return;
    std::vector<engine::MeshRenderer*> renderers;
    model->GetComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* r : renderers) mat_.push_back(&r->material());
}
