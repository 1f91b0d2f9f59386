/*
 * Builds a small stage with its own overlay camera once, fills it with one model per roster entry,
 * and then shows views by moving models between three anchors. Each view first hides everything,
 * records who asked for it, places its models and then makes sure the camera is on and stacked
 * over the shown one. Browsing changes just the reactive indices; the play view reads the stored
 * choices instead, so looking at a character does not choose it.
 */
#include "progression/upgrades/Model_Upgrade.h"

#include "match/camera/EnterScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "progression/models/ModelObjects.h"
#include "progression/models/ModelParameter.h"
#include "progression/rosters/CharacterOwnership.h"
#include "progression/rosters/RosterCatalogue.h"

namespace {

// The stage's places and the camera looking at them. The camera looks along -z, so the
// stage's +x is the screen's left.
constexpr engine::Vector3 kUpgradePos{1.0f, 0, 0};
// On the play tab the two chosen characters stand, smaller and further back, on the two
// side-choice buttons beside the play button (feet near (325, 378) and (955, 378) of a
// 1280 x 720 screen).
constexpr engine::Vector3 kLeftPos{2.5f, 0.55f, -2.2f};
constexpr engine::Vector3 kRightPos{-2.5f, 0.55f, -2.2f};
constexpr float kSideTurnDegrees = 25;
// A model at UpgradePos is about 5.4 in front of the camera and one at the side places 5.4 + 2.2 =
// 7.6, so the latter looks about 0.7 times as large.
constexpr engine::Vector3 kCameraPos{0, 1.2f, 5.4f};
constexpr engine::Vector3 kCameraLooksAt{0, 0.85f, 0};
constexpr float kCameraFieldOfView = 40;

std::size_t Side(bool killerSide) { return killerSide ? 1 : 0; }

// The remainder of a negative number is negative in C++, hence the second step: -1 of 4 gives -1,
// then 3, while 4 of 4 gives 0. An empty roster gives 0 instead of dividing by zero.
int Wrapped(int index, int count) { return count <= 0 ? 0 : ((index % count) + count) % count; }

}  // namespace

void Model_Upgrade::Awake() { Init(); }

void Model_Upgrade::OnDestroy() {
    if (engine::Camera* camera = camera_.Get()) EnterScene::TryToRemoveStack(camera);
}

void Model_Upgrade::Init() {
    if (built_) return;
    // Set before the building, so a call that comes in meanwhile returns at once, like any later
    // one.
    built_ = true;
    BuildStage();
    humanIndex.SetValue(CharacterOwnership::Chosen(false));
    killerIndex.SetValue(CharacterOwnership::Chosen(true));
    // The menu opens on its play tab, so the stage starts in the play view.
    ShowPlayModel();
}

void Model_Upgrade::BuildStage() {
    engine::World& w = world();
    const int uiLayer = engine::LayerFromName("UI");
    engine::GameObject* stage = w.CreateObject("ModelStage", &transform());
    stage->layer = uiLayer;
    stage->transform().SetPosition(kStageOrigin);
    stage_ = stage;
    auto place = [&](const char* name, engine::Vector3 at, float yaw) {
        engine::GameObject* g = w.CreateObject(name, &stage->transform());
        g->layer = uiLayer;
        g->transform().SetLocalPosition(at);
        g->transform().SetLocalRotation(engine::Quaternion::Euler(0, yaw, 0));
        return &g->transform();
    };
    UpgradeTrans = place("UpgradePos", kUpgradePos, 0);
    leftTrans = place("LeftPos", kLeftPos, -kSideTurnDegrees);  // both turn towards the middle
    rightTrans = place("RightPos", kRightPos, kSideTurnDegrees);

    engine::GameObject* eye = w.CreateObject("StageCamera", &stage->transform());
    eye->layer = uiLayer;
    eye->transform().SetLocalPosition(kCameraPos);
    // Both points are local to the stage but the result is used as a world rotation, which holds
    // as long as the stage itself is not rotated.
    eye->transform().SetRotation(engine::Quaternion::LookRotation(kCameraLooksAt - kCameraPos));
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->overlay = true;
    camera->fieldOfView = kCameraFieldOfView;
    camera->cullingMask = engine::MaskOfLayer(uiLayer);
    camera_ = camera;
    EnterScene::TryToAddStack(camera);

    // One display model per roster entry: model i of the side's catalogue list.
    ModelObjects* catalogue = ModelObjects::Instance();
    RosterCatalogue* rosters = RosterCatalogue::Instance();
    for (bool killers : {false, true}) {
        const auto& list = catalogue->GetTeam(killers ? ModelObjects::kKillerTeam : ModelObjects::kSurvivorTeam);
        // Entry i must exist in both the team list and the roster; entries beyond the shorter one
        // get no display model.
        const std::size_t count = std::min(list.size(), rosters->Roster(killers).size());
        for (std::size_t i = 0; i < count; ++i) {
            engine::GameObject* model = catalogue->InstantiateModel(list[i], *UpgradeTrans);
            ModelParameter* parameter = model ? model->GetComponent<ModelParameter>() : nullptr;
            // A model that could not be made still takes its place as an empty handle, so position
            // i stays roster index i.
            models_[Side(killers)].emplace_back(parameter);
        }
    }
}

void Model_Upgrade::Update() {
    if (!turning_ || !UpgradeTrans) return;
    // Unscaled time keeps the model turning while game time is paused; at 40 degrees a second a
    // full turn takes 9 seconds.
    const float step = kTurnDegreesPerSecond * world().time().unscaledDeltaTime;
    // The anchor turns rather than the model, so the next character shown carries on at the angle
    // reached.
    UpgradeTrans->SetLocalRotation(UpgradeTrans->localRotation() * engine::Quaternion::Euler(0, step, 0));
}

const ModelMessage* Model_Upgrade::Browsed() const {
    const auto& roster = RosterCatalogue::Instance()->Roster(leftTeam.Value());
    const int i = BrowsedIndex();
    return i >= 0 && i < static_cast<int>(roster.size()) ? &roster[static_cast<std::size_t>(i)] : nullptr;
}

ModelParameter* Model_Upgrade::DisplayModel(bool killerSide, int index) const {
    const auto& models = models_[Side(killerSide)];
    if (index < 0 || index >= static_cast<int>(models.size())) return nullptr;
    return models[static_cast<std::size_t>(index)].Get();
}

void Model_Upgrade::Place(ModelParameter* model, engine::Transform* at) {
    if (!model || !at) return;
    // Parent first: the local position and rotation below are relative to the new anchor.
    model->transform().SetParent(at);
    model->transform().SetLocalPosition(engine::Vector3::Zero());
    model->transform().SetLocalRotation(engine::Quaternion::Identity());
    model->gameObject().SetActive(true);
}

void Model_Upgrade::CloseAllModels() {
    turning_ = false;
    viewer_ = nullptr;
    for (auto& side : models_)
        for (auto& model : side)
            if (ModelParameter* m = model.Get()) m->gameObject().SetActive(false);
    // The camera is merely switched off and keeps its place in the stack; StackOnShownCamera
    // switches it on again.
    if (engine::Camera* camera = camera_.Get()) camera->SetEnabled(false);
}

// Example: screen A shows the stage, then B does, so viewer_ is B; when A leaves, nothing matches
// and B's view stays.
void Model_Upgrade::Leave(const void* viewer) {
    if (viewer == viewer_) CloseAllModels();
}

void Model_Upgrade::ShowAlone(bool killerSide, int index, const void* viewer) {
    // Must come first, since it also clears viewer_ and turning_.
    CloseAllModels();
    viewer_ = viewer;
    Place(DisplayModel(killerSide, index), UpgradeTrans);
    turning_ = true;
    StackOnShownCamera();
}

void Model_Upgrade::ShowModel(const void* viewer) { ShowAlone(leftTeam.Value(), BrowsedIndex(), viewer); }

void Model_Upgrade::ShowPlayModel(const void* viewer) {
    CloseAllModels();
    viewer_ = viewer;
    Place(DisplayModel(true, CharacterOwnership::Chosen(true)), leftTrans);
    Place(DisplayModel(false, CharacterOwnership::Chosen(false)), rightTrans);
    StackOnShownCamera();
}

// The stage draws over the picture that shows: the start scene's camera at first, and the
// level's camera once a level has been loaded (it covers the start scene's camera, and the
// menu comes back over the finished level).
void Model_Upgrade::StackOnShownCamera() {
    engine::Camera* eye = camera_.Get();
    if (!eye) return;
    eye->SetEnabled(true);
    engine::Camera* base = engine::Camera::shown(world());
    // Stacking is needed once per base camera: a repeated view over the same camera stops here,
    // and the stage camera is never stacked on itself.
    if (!base || base == eye || base->HasOverlay(*eye)) return;
    base->AddOverlay(*eye, 0);
    engine::log::Writef("model stage: over the camera %s", base->gameObject().name.c_str());
}

void Model_Upgrade::LeftArrorButton() {
    const int count = static_cast<int>(RosterCatalogue::Instance()->Roster(leftTeam.Value()).size());
    engine::ReactiveProperty<int>& browsed = leftTeam.Value() ? killerIndex : humanIndex;
    // Stepping back from 0 lands on the last character of the side being browsed.
    browsed.SetValue(Wrapped(browsed.Value() - 1, count));
}

void Model_Upgrade::RightArrorButton() {
    const int count = static_cast<int>(RosterCatalogue::Instance()->Roster(leftTeam.Value()).size());
    engine::ReactiveProperty<int>& browsed = leftTeam.Value() ? killerIndex : humanIndex;
    browsed.SetValue(Wrapped(browsed.Value() + 1, count));
}
