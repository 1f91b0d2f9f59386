/*
 * Finds a model's skin slots, decides what they show and stores what is equipped. Awake resolves
 * the slots and the owning character; Start then chooses between the menu look, the default look
 * and the equipped or random look. The equipped set lives in modelSkinInfo and is refreshed from
 * SkinDataMgr under the key SaveName, while changes of look go through ShowInSlot. The layer
 * overload of PlayerSkinShow does nothing until Start has set haveInit.
 */
#include "progression/models/ModelParameter.h"

#include "combat/judges/CasqueControl.h"
#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/DebugSettings.h"
#include "match/characters/HumanBase.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/render/MeshRenderer.h"
#include "progression/levels/LevelSetting.h"
#include "progression/models/SkinDataMgr.h"
#include "progression/rosters/RosterCatalogue.h"
#include "progression/rosters/CharacterOwnership.h"

namespace {

constexpr std::array<SkinType, 3> kVisibleSlots = {SkinType::WeaponSkin, SkinType::BodySkin, SkinType::HeadSkin};

// Null when the child or its CasqueControl is absent; ShowInSlot then skips that slot.
CasqueControl* SlotUnder(engine::Transform& root, std::string_view path) {
    engine::Transform* t = root.Find(path);
    return t ? t->gameObject().GetComponent<CasqueControl>() : nullptr;
}

std::size_t At(SkinType t) { return static_cast<std::size_t>(t); }

}  // namespace

// The key for stored skins and for the roster lookup, so a spawned copy shares its template's
// entry: "Hunter(Clone)" gives "Hunter". A name without "Clone" is returned whole, brackets
// included.
std::string ModelParameter::SaveName() const {
    const std::string& name = gameObject().name;
    if (name.find("Clone") == std::string::npos) return name;
    return name.substr(0, name.find('('));
}

void ModelParameter::Awake() {
    engine::Transform* parent = transform().parent();
    // Stays null for a model with no parent or under an object that is no character, such as a
    // bare stage; Start then does not treat it as the player's.
    humanBase = parent ? parent->gameObject().GetComponent<HumanBase>() : nullptr;
    if (humanBase && humanBase == ZombieShowTimer::ZombiePlayer && modelName == SkinWithRole::HuntedMan)
        modelName = SkinWithRole::Butcher;
    anim = gameObject().GetComponent<engine::Animator>();
    headControl = SlotUnder(transform(), "HeadSlot");
    bodyControl = SlotUnder(transform(), "BodySlot");
    weaponControl = SlotUnder(transform(), "Arm/WeaponSlot");
    ResetMaterials();
}

void ModelParameter::Start() {
    // Must come before the calls below, because PlayerSkinShow returns at once while this is
    // false.
    haveInit = true;
    SkinDataMgr* skins = SkinDataMgr::Instance();
    // A model name not stored yet gets an entry from its present modelSkinInfo, so the lookup in
    // PlayerSkinShow has something to find.
    if (!skins->modelSkinInfoDic.count(SaveName())) skins->SaveModelSkinInfo(this);
    if (OnInterfaceLayer()) {
        PlayerSkinShow(kInterfaceLayer);
    } else if (LevelSetting::Value() <= kLastDefaultLookLevel) {
        // Not saved: the equipped skins stay stored while levels up to 6 show the defaults, and
        // level 7 can show them again.
        PlayerSkinInit(false, kWorldLayer, SkinType::None);
    } else {
        PlayerSkinShowAs(humanBase && humanBase->IsMe());
        // The slots have just been given other skins, so the material list from Awake is gathered
        // again before the tint uses it.
        ResetMaterials();
    }
    FollowDebugTint();
}

void ModelParameter::FollowDebugTint() {
    // Held in a member because the callback works on this model.
    tintWatch_ = DebugSettings::OtherColor.Subscribe([this](const bool& on) { ApplyDebugTint(on); });
}

void ModelParameter::OnDisable() {
    // Only the menus' stages try skins on; a world model going away spawns nothing.
    if (haveInit && OnInterfaceLayer()) PlayerSkinShow(kInterfaceLayer);
}

void ModelParameter::PlayerSkinInit(bool isSave, std::string_view layer, SkinType skinType) {
    for (SkinType slot : kVisibleSlots) {
        // None lets all three visible slots through. StarSkin matches none of them and is cleared
        // separately below.
        if (skinType != SkinType::None && skinType != slot) continue;
        modelSkinInfo[At(slot)] = SkinInfo{};
        ShowInSlot(slot, DefaultSkinName(slot), layer);
    }
    if (skinType == SkinType::StarSkin) modelSkinInfo[At(SkinType::StarSkin)] = SkinInfo{};
    if (isSave) SkinDataMgr::Instance()->SaveModelSkinInfo(this);
}

void ModelParameter::PlayerSkinShow(std::string_view layer) {
    if (!haveInit) return;
    SkinDataMgr* skins = SkinDataMgr::Instance();
    skins->DataReload();
    // Looked up after the reload. With no stored entry, modelSkinInfo keeps what it had.
    if (auto found = skins->modelSkinInfoDic.find(SaveName()); found != skins->modelSkinInfoDic.end())
        modelSkinInfo = found->second;
    for (SkinType slot : kVisibleSlots) {
        const SkinInfo& equipped = modelSkinInfo[At(slot)];
        ShowInSlot(slot, equipped.IsEmpty() ? DefaultSkinName(slot) : equipped.SkinName, layer);
    }
}

void ModelParameter::PlayerSkinShowAs(bool isMe) {
    if (isMe)
        PlayerSkinShow(kWorldLayer);
    else
        PlayerSkinShow(SkinDataMgr::Instance()->GetAISkins(*this));
}

// Shows a given set without copying it into modelSkinInfo, so an AI's random skins do not become
// equipped ones.
void ModelParameter::PlayerSkinShow(const ModelSkinInfo& modelSkin) {
    for (SkinType slot : kVisibleSlots) {
        const SkinInfo& skin = modelSkin[At(slot)];
        ShowInSlot(slot, skin.IsEmpty() ? DefaultSkinName(slot) : skin.SkinName, kWorldLayer);
    }
}

// The new skin goes into modelSkinInfo before the save, which takes its data from this model. For
// a character not owned it stays only there, and the next PlayerSkinShow replaces it if a stored
// set exists. A star skin is recorded and announced like the others, though no slot shows it.
void ModelParameter::SkinChange(SkinType skinType, const SkinInfo& skinInfo) {
    if (skinType == SkinType::None) return;
    modelSkinInfo[At(skinType)] = skinInfo;
    ShowInSlot(skinType, skinInfo.IsEmpty() ? DefaultSkinName(skinType) : skinInfo.SkinName, kInterfaceLayer);
    if (HaveGot()) SkinDataMgr::Instance()->SaveModelSkinInfo(this);
    EventCenter::Broadcast<ModelParameter*, SkinType>(GameEvents::SkinPanelRefresh, this, skinType);
}

// Leaves modelSkinInfo alone, which is what lets PlayerSkinShow bring the equipped look back.
void ModelParameter::SkinTry(SkinType skinType, const SkinInfo& skinInfo) {
    ShowInSlot(skinType, skinInfo.SkinName, kInterfaceLayer);
}

void ModelParameter::SkinShow(SkinType skinType, std::string_view skinName) {
    // Neither has a slot to show, and None must not be used as a position in modelSkinInfo.
    if (skinType == SkinType::StarSkin || skinType == SkinType::None) return;
    const std::string& equipped = modelSkinInfo[At(skinType)].SkinName;
    ShowInSlot(skinType, skinName.empty() ? std::string_view(equipped) : skinName, kInterfaceLayer);
}

// Asks the slot's control rather than modelSkinInfo, so the answer concerns the display and not
// what is equipped. Empty when there is no such slot.
std::string ModelParameter::GetSkinName(SkinType skinType) const {
    const CasqueControl* slot = Slot(skinType);
    return slot ? slot->curSkinName : std::string();
}

void ModelParameter::GetModelIndex() {
    bool killerSide = false;
    // A negative index means the name is on neither roster; modelType then becomes none and
    // HaveGot answers false.
    modelIndex = RosterCatalogue::Instance()->FindModel(SaveName(), killerSide);
    modelType = modelIndex < 0 ? ModelType::none : (killerSide ? ModelType::killer : ModelType::survivor);
}

// Repeats the roster lookup on each call, so modelIndex and modelType are current before ownership
// is asked.
bool ModelParameter::HaveGot() {
    GetModelIndex();
    if (modelType == ModelType::none) return false;
    return CharacterOwnership::IsOwned(modelType == ModelType::killer, modelIndex);
}

void ModelParameter::ResetMaterials() {
    mat.clear();
    std::vector<engine::MeshRenderer*> renderers;
    gameObject().GetComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* r : renderers) mat.push_back(&r->material());
}

void ModelParameter::ApplyDebugTint(bool on) {
    constexpr std::string_view kBaseColor = "_BaseColor";
    if (on) {
        // The count is shared by all models and wraps over the six colours: 7 % 6 = 1 gives green.
        // It advances on switching off as well, so the next colour depends on how many models have
        // followed the switch.
        const engine::Color tint = allcolors[static_cast<std::size_t>(index % static_cast<int>(allcolors.size()))];
        // Own colours are recorded only when none are held; a second "on" would otherwise record
        // the tint as the model's own colour.
        if (untinted_.empty())
            for (engine::Material* m : mat) untinted_.emplace_back(m, m->GetColor(kBaseColor));
        for (auto& [m, own] : untinted_) m->SetColor(kBaseColor, {tint.r, tint.g, tint.b, m->GetColor(kBaseColor).a});
    } else {
        // Only red, green and blue are put back. The alpha is the present one, so a fade made
        // during the tint is kept.
        for (auto& [m, own] : untinted_) m->SetColor(kBaseColor, {own.r, own.g, own.b, m->GetColor(kBaseColor).a});
        // Emptied so that the next "on" records the colours afresh.
        untinted_.clear();
    }
    ++index;
}

CasqueControl* ModelParameter::Slot(SkinType skinType) const {
    switch (skinType) {
        case SkinType::HeadSkin: return headControl;
        case SkinType::BodySkin: return bodyControl;
        case SkinType::WeaponSkin: return weaponControl;
        default: return nullptr;
    }
}

const std::string& ModelParameter::DefaultSkinName(SkinType skinType) const {
    switch (skinType) {
        case SkinType::HeadSkin: return headSkinName;
        case SkinType::BodySkin: return bodySkinName;
        default: return weaponSkinName;
    }
}

bool ModelParameter::OnInterfaceLayer() const { return gameObject().layer == engine::LayerFromName(kInterfaceLayer); }

// A slot that was not found, or a type without one, is passed over silently.
void ModelParameter::ShowInSlot(SkinType skinType, std::string_view skinName, std::string_view layer) {
    if (CasqueControl* slot = Slot(skinType)) slot->SetCasque(skinName, layer);
}
