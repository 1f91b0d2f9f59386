/*
 * Loads the skin catalogue and the equipped skins from the record store, writes them back on
 * change, and picks random skins for AI characters. Awake fills both from their records, with the
 * design-time catalogue standing in when there is no usable catalogue record. From then on the two
 * public members are the working state, and the save methods write them out whole. The parsed
 * design-time files sit in a process-wide cache that managers copy from, so changes to a live
 * catalogue never reach it.
 */
#include "progression/models/SkinDataMgr.h"

#include <filesystem>
#include <optional>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/KeyCatalogue.h"
#include "match/camera/EnterScene.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/store/PreferenceStore.h"
#include "progression/models/ModelParameter.h"
#include "progression/models/SkinFit.h"

namespace {

constexpr std::string_view kEmptyMap = "{}";

bool Chinese() { return EnterScene::IsChinese().Value(); }

// One draw for a slot from a list of n: r in [-3n - 1, n - 1]; a slot is filled about one
// time in four times the share of the list that fits.
const SkinInfo* Draw(engine::Random& random, const std::vector<SkinInfo>& list) {
    const int n = static_cast<int>(list.size());
    // For n = 4 the range is -13 to 3: 17 values, 4 of them hits, so a little under a quarter. For
    // an empty list the only value is -1, which returns null before the list is indexed.
    const int r = random.Range(-3 * n - 1, n);
    return r >= 0 ? &list[static_cast<std::size_t>(r)] : nullptr;
}

}  // namespace

// Looked up at each call, so loading, saving and clearing follow the edition set at that moment.
std::string_view SkinDataMgr::CatalogueKey() {
    return Chinese() ? RecordKeys::ChineseSkinStore : RecordKeys::SkinStore;
}

namespace {

SkinStore ReadDesignCatalogue(bool chinese, std::string& error) {
    const char* file = chinese ? SkinDataMgr::kChineseCatalogueFile : SkinDataMgr::kCatalogueFile;
    SkinStore store;
    const std::optional<std::string> text = engine::resources::LoadText(file);
    if (!text) {
        error = std::string(file) + ": file not found under " + engine::resources::Root().string();
        return store;
    }
    std::string why;
    if (!ParseSkinStore(*text, store, why)) {
        error = std::string(file) + ": " + why;
        // Returns a fresh store, so nothing a failed parse may have left in `store` gets out.
        return SkinStore{};
    }
    return store;
}

// An edition's design-time catalogue as read from one asset root, kept for the process: it
// never changes while the game runs, and every new world (a match reload) starts from it.
struct ReadCatalogue {
    bool read = false;
    std::filesystem::path root;
    SkinStore store;
    std::string error;
};

// Each edition has its own slot, read again only when the asset root differs from the one it was
// read under. A failed read is kept too, with its error, so a bad file is not retried under the
// same root. The reference points into the cache and its content changes with a reread, so callers
// copy what they keep.
const ReadCatalogue& SharedDesignCatalogue(bool chinese) {
    static ReadCatalogue editions[2];
    ReadCatalogue& c = editions[chinese ? 1 : 0];
    if (!c.read || c.root != engine::resources::Root()) {
        c.root = engine::resources::Root();
        c.error.clear();
        c.store = ReadDesignCatalogue(chinese, c.error);
        c.read = true;
    }
    return c;
}

}  // namespace

SkinStore SkinDataMgr::DesignCatalogue(bool chinese, std::string& error) {
    const ReadCatalogue& c = SharedDesignCatalogue(chinese);
    error = c.error;
    return c.store;
}

void SkinDataMgr::Awake() {
    LoadCatalogue();
    DataReload();
    // Listening starts after both loads: the handler saves `skinStore`, and an event arriving
    // earlier would write an unloaded catalogue over the player's record.
    EventCenter::AddListener(GameEvents::OnSkinStoreChange, this, &SkinDataMgr::OnSkinStoreChange);
}

// The listener is registered with this object's pointer, so it has to go before the object does.
void SkinDataMgr::OnDestroy() {
    EventCenter::RemoveListener(GameEvents::OnSkinStoreChange, this, &SkinDataMgr::OnSkinStoreChange);
}

// A readable record replaces the design-time catalogue as a whole, without merging, so later edits
// to the design file do not show while a record exists. A fault in the design file is logged even
// when the record is then used.
void SkinDataMgr::LoadCatalogue() {
    const ReadCatalogue& design = SharedDesignCatalogue(Chinese());
    if (!design.error.empty()) engine::log::Write("皮肤目录: " + design.error);

    const std::string key(CatalogueKey());
    const std::string saved = engine::Records().Load(key, "");
    if (!saved.empty()) {
        SkinStore stored;
        std::string why;
        if (ParseSkinStore(saved, stored, why)) {
            skinStore = std::move(stored);
            return;
        }
        // The copy is made before falling back, because the next catalogue save overwrites the
        // original key.
        engine::Records().Save(key + std::string(kDamagedSuffix), saved);
        engine::log::Write("record \"" + key + "\" is damaged (" + why + "); kept it as \"" + key +
                           std::string(kDamagedSuffix) + "\" and loaded the design-time catalogue");
    }
    skinStore = design.store;
}

// Replaces the whole map, dropping equipped skins not yet saved. A missing record reads as "{}"
// and takes the same path as a stored map.
void SkinDataMgr::DataReload() {
    const std::string text = engine::Records().Load(RecordKeys::ModelSkin, kEmptyMap);
    std::string why;
    ModelSkinMap loaded;
    if (ParseModelSkinMap(text, loaded, why)) {
        modelSkinInfoDic = std::move(loaded);
        return;
    }
    engine::Records().Save(std::string(RecordKeys::ModelSkin) + std::string(kDamagedSuffix), text);
    engine::log::Write("record \"ModelSkin\" is damaged (" + why + "); kept it aside and started empty");
    modelSkinInfoDic.clear();
}

void SkinDataMgr::SaveSkinStoreInfo() {
    // Listeners run before the write, so during this event the new flags are in `skinStore` while
    // the record still holds the old ones.
    EventCenter::Broadcast(GameEvents::SkinUpdate);
    engine::Records().Save(CatalogueKey(), SkinStoreJson(skinStore));
}

void SkinDataMgr::SaveModelSkinInfo(const ModelParameter* model) {
    // The key is the save name, so models with the same name share one entry and the last one
    // saved wins.
    if (model) modelSkinInfoDic[model->SaveName()] = model->modelSkinInfo;
    // Models are shown again and again with the skins they already have: a read costs far less
    // than a durable write. The store itself is asked, as its records may be gone since.
    const std::string json = ModelSkinMapJson(modelSkinInfoDic);
    if (engine::Records().Load(RecordKeys::ModelSkin, "") == json) return;
    engine::Records().Save(RecordKeys::ModelSkin, json);
}

// The cleared flags stay in memory only; with the record deleted, the next load starts from the
// design-time catalogue. Only the current edition's record goes, while the equipped skins have one
// record for both editions.
void SkinDataMgr::ClearSkinInfo() {
    for (std::vector<SkinInfo>* list : skinStore.AllLists())
        for (SkinInfo& s : *list) s.haveGot = false;
    engine::Records().DeleteKey(CatalogueKey());
    modelSkinInfoDic.clear();
    SaveModelSkinInfo(nullptr);
}

std::vector<int> SkinDataMgr::GetRandomItemList() const {
    std::vector<int> positions;
    for (std::size_t i = 0; i < skinStore.LuckySkinStore.size(); ++i)
        if (!skinStore.LuckySkinStore[i].haveGot) positions.push_back(static_cast<int>(i));
    return positions;
}

// Ownership plays no part, so an AI may wear skins the player has not got. A slot whose draw
// misses, or whose skin does not suit the model, keeps its empty entry; there is no second try.
// The lottery draw comes last so that it can overwrite a slot already filled.
ModelSkinInfo SkinDataMgr::GetAISkins(const ModelParameter& model) {
    engine::Random& random = world().random();
    ModelSkinInfo skins;
    for (SkinType slot : {SkinType::HeadSkin, SkinType::BodySkin, SkinType::WeaponSkin, SkinType::StarSkin}) {
        const SkinInfo* drawn = Draw(random, skinStore.ListOf(slot));
        if (drawn && SkinSuteJudge(&model, slot, *drawn)) skins[static_cast<std::size_t>(slot)] = *drawn;
    }
    // A lottery skin may replace a visible slot's pick; a star one is not used.
    const SkinInfo* lucky = Draw(random, skinStore.LuckySkinStore);
    if (lucky && lucky->skinType != SkinType::StarSkin && SkinSuteJudge(&model, lucky->skinType, *lucky))
        skins[static_cast<std::size_t>(lucky->skinType)] = *lucky;
    return skins;
}

// A null model suits no skin, so the answer is false without looking at the skin.
bool SkinDataMgr::SkinSuteJudge(const ModelParameter* model, SkinType skinType, const SkinInfo& skinInfo) {
    return model && SkinFits(model->modelName, skinType, skinInfo);
}
