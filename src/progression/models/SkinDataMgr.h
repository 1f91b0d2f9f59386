#pragma once
// SkinDataMgr: the skin catalogue with its owned flags and every model's equipped skins, kept
// in the record store. The catalogue lives under "ChineseSkinStore" in the Chinese edition and
// "SkinStore" in the international one; until first saved, the edition's design-time catalogue
// (a file the designer edits) stands in. The equipped skins live under "ModelSkin".
//
// The design-time catalogue is read and parsed once per process (and asset root); each new
// world's manager starts from a copy of it.
//
// A stored catalogue that is damaged (the store moves unreadable text aside itself; a record
// that reads but is not a catalogue is copied aside here under its key + ".damaged") loads as
// the design-time catalogue, and the log says so.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/singleton/Singleton.h"
#include "progression/models/SkinInfo.h"

class ModelParameter;

class SkinDataMgr : public Singleton<SkinDataMgr> {
public:
    static constexpr const char* kCatalogueFile = "progression/SkinStore.json";
    static constexpr const char* kChineseCatalogueFile = "progression/ChineseSkinStore.json";
    static constexpr std::string_view kDamagedSuffix = ".damaged";

    SkinStore skinStore;              // the live catalogue of the edition
    ModelSkinMap modelSkinInfoDic;    // a model's save name to its equipped skins

    void Awake() override;
    void OnDestroy() override;

    void DataReload();
    // Broadcasts "SkinUpdate", then saves the live catalogue.
    void SaveSkinStoreInfo();
    // Puts `model`'s equipped skins into the map (when given), then saves the map unless the
    // record already holds it.
    void SaveModelSkinInfo(const ModelParameter* model);
    // Every skin unowned, the edition's catalogue record deleted, the map emptied and saved.
    void ClearSkinInfo();
    // The positions, in order, of the lottery skins not owned yet.
    std::vector<int> GetRandomItemList() const;
    // Random skins for an AI character's model (see the .cpp for the odds).
    ModelSkinInfo GetAISkins(const ModelParameter& model);
    static bool SkinSuteJudge(const ModelParameter* model, SkinType skinType, const SkinInfo& skinInfo);

    // The record key of the edition's catalogue.
    static std::string_view CatalogueKey();
    // The edition's design-time catalogue; empty (and `error` set) when its file is bad.
    static SkinStore DesignCatalogue(bool chinese, std::string& error);

private:
    void OnSkinStoreChange() { SaveSkinStoreInfo(); }
    void LoadCatalogue();
};
