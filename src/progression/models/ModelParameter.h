#pragma once
// ModelParameter: the component on every character model of the catalogue. It knows the
// model's tag, its three visible skin slots (head, body, weapon; the star slot has no display)
// and the skins equipped on it, and shows them: on levels 1 to 6 every model shows its default
// parts; from level 7 the player's characters show the skins the player equipped and the AI
// characters random ones. On the interface layer (the model stages of the menus) a model
// shows its equipped skins, and returns to them when it is hidden, which ends any try-on.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/reactive/Subscription.h"
#include "progression/models/SkinInfo.h"

namespace engine {
class Animator;
class Material;
}  // namespace engine
class CasqueControl;
class HumanBase;

class ModelParameter : public engine::Component {
public:
    static constexpr int kLastDefaultLookLevel = 6;
    static constexpr std::string_view kInterfaceLayer = "UI";
    static constexpr std::string_view kWorldLayer = "Default";

    // ---- editor values ----
    SkinWithRole modelName = SkinWithRole::Survivor;  // the model's tag
    std::string headSkinName, bodySkinName, weaponSkinName;  // the slots' default names

    // ---- state ----
    engine::Animator* anim = nullptr;
    CasqueControl* headControl = nullptr;    // child "HeadSlot"
    CasqueControl* bodyControl = nullptr;    // child "BodySlot"
    CasqueControl* weaponControl = nullptr;  // child "Arm/WeaponSlot"
    std::vector<engine::Material*> mat;      // every material under the model
    ModelSkinInfo modelSkinInfo;             // equipped skins, an empty one per slot at first
    bool haveInit = false;
    HumanBase* humanBase = nullptr;  // the character the model belongs to, if any
    int modelIndex = -1;             // roster index; -1 until looked up
    ModelType modelType = ModelType::none;
    // The debug tint: a running count and the six colours it cycles through.
    static inline int index = 0;
    static constexpr std::array<engine::Color, 6> allcolors = {
        engine::Color{1, 0, 0, 1}, engine::Color{0, 1, 0, 1}, engine::Color{1, 1, 0, 1},
        engine::Color{0, 0, 1, 1}, engine::Color{1, 1, 1, 1}, engine::Color{0, 1, 1, 1}};

    // The model's object name, without the suffix a spawned copy carries.
    std::string SaveName() const;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    // Slot `skinType` (every visible slot for None) to its default look, equipped nothing.
    void PlayerSkinInit(bool isSave, std::string_view layer, SkinType skinType);
    // The stored equipped skins, shown on `layer` (once initialised).
    void PlayerSkinShow(std::string_view layer);
    // The player's equipped skins for the player's own character, random ones for an AI.
    void PlayerSkinShowAs(bool isMe);
    void PlayerSkinShow(const ModelSkinInfo& modelSkin);
    // Equips; saved only when the character is owned. Broadcasts "SkinPanelRefresh".
    void SkinChange(SkinType skinType, const SkinInfo& skinInfo);
    // Shows a skin without storing anything.
    void SkinTry(SkinType skinType, const SkinInfo& skinInfo);
    // Shows `skinName` (the equipped one when empty) in the slot, on the interface layer.
    void SkinShow(SkinType skinType, std::string_view skinName);
    std::string GetSkinName(SkinType skinType) const;
    void GetModelIndex();
    bool HaveGot();
    void ResetMaterials();
    // Debug tint (the developer panel's "OtherColor"): on, every material's base colour becomes
    // the next of `allcolors`, keeping its alpha; off, the colours the model had come back (our
    // models carry their colours in the materials, so a plain white would erase them). Every
    // model follows the switch from its first frame on.
    void ApplyDebugTint(bool on);

    CasqueControl* Slot(SkinType skinType) const;
    const std::string& DefaultSkinName(SkinType skinType) const;
    bool OnInterfaceLayer() const;

private:
    void FollowDebugTint();
    void ShowInSlot(SkinType skinType, std::string_view skinName, std::string_view layer);

    engine::Subscription tintWatch_;
    std::vector<std::pair<engine::Material*, engine::Color>> untinted_;  // while the tint is on
};
