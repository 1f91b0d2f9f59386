#pragma once
// Model_Upgrade: the model stage of the menus. It holds one display model of every character
// of both rosters (on the interface layer, out of the world's sight, drawn by a camera of its
// own over whichever scene is loaded and under the interface) and shows them for the screen in front: the
// browsed character turning at "UpgradePos" on the upgrade and skin screens, the chosen killer
// at "LeftPos" and the chosen survivor at "RightPos" on the play tab.
//
// The browsed index of each side starts from the stored choice ("HumanIndex", "KillerIndex");
// `leftTeam` true browses the killers. Any change of either runs ShowModel() for the screen
// that asked for the stage (its observers are told first).
#include <array>
#include <functional>
#include <vector>

#include "foundation/singleton/Singleton.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"
#include "platform/reactive/Observable.h"
#include "platform/render/Camera.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine
class ModelParameter;
struct ModelMessage;

class Model_Upgrade : public Singleton<Model_Upgrade> {
public:
    // Far below every level, so the world's cameras never see it.
    static constexpr engine::Vector3 kStageOrigin{0, -500, 0};
    static constexpr float kTurnDegreesPerSecond = 40;

    engine::ReactiveProperty<int> humanIndex{0};
    engine::ReactiveProperty<int> killerIndex{0};
    engine::ReactiveProperty<bool> leftTeam{false};  // true: the killer side is shown

    engine::Transform* UpgradeTrans = nullptr;  // "UpgradePos"
    engine::Transform* leftTrans = nullptr;     // "LeftPos"
    engine::Transform* rightTrans = nullptr;    // "RightPos"

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Builds the stage and its models once; starts the browsed indices from the stored choices.
    void Init();
    // The upgrade tab's view: the browsed character at "UpgradePos". `viewer` is the screen
    // that shows the stage now (see Leave).
    void ShowModel(const void* viewer = nullptr);
    // The play tab's view: the chosen killer and survivor side by side.
    void ShowPlayModel(const void* viewer = nullptr);
    void CloseAllModels();
    // A screen leaves: the stage closes unless another screen has shown it since (the menu
    // enters the new tab before it leaves the old one).
    void Leave(const void* viewer);
    void LeftArrorButton();
    void RightArrorButton();

    // The browsed character of the shown side.
    int BrowsedIndex() const { return leftTeam.Value() ? killerIndex.Value() : humanIndex.Value(); }
    const ModelMessage* Browsed() const;
    // The display model of a roster entry; nullptr when it could not be made.
    ModelParameter* DisplayModel(bool killerSide, int index) const;
    // Shows `index` of the side at "UpgradePos" alone (the skin shop's current model).
    void ShowAlone(bool killerSide, int index, const void* viewer = nullptr);
    engine::Camera* stageCamera() const { return camera_.Get(); }

private:
    void BuildStage();
    void Place(ModelParameter* model, engine::Transform* at);
    void StackOnShownCamera();

    bool built_ = false;
    bool turning_ = false;
    const void* viewer_ = nullptr;
    engine::Handle<engine::GameObject> stage_;
    engine::Handle<engine::Camera> camera_;
    std::array<std::vector<engine::Handle<ModelParameter>>, 2> models_;  // survivors, killers
};
