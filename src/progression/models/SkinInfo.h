#pragma once
// One skin, a model's equipped skins, and the skin catalogue, with their record forms: what
// the record store keeps ("ChineseSkinStore"/"SkinStore" and "ModelSkin") and the designer's
// catalogue files are the same JSON.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/FieldReaders.h"
#include "progression/models/SkinTypes.h"

struct SkinInfo {
    int SkinID = -1;
    SkinWithRole skinWithRole = SkinWithRole::normal;   // whom it fits
    SkinWithRole notSuteRole = SkinWithRole::nothing;   // a model tag it never fits
    SkinType skinType = SkinType::HeadSkin;             // its slot
    std::string iconName;  // "SkinIcon/" + iconName
    std::string SkinName;  // the identifier in the model's slot; empty = the default look
    GetSkinWay getWay = GetSkinWay::Coin;
    int costNum = 0;       // coins (Coin) or gems (Gems)
    bool haveGot = false;  // owned

    bool IsEmpty() const { return SkinName.empty(); }
};

// A model's equipped skins, one per slot (head, body, weapon, star); an empty one is the
// slot's default look.
using ModelSkinInfo = std::array<SkinInfo, kSkinSlotCount>;

struct SkinStore {
    std::vector<SkinInfo> HeadSkinStore;
    std::vector<SkinInfo> BodySkinStore;
    std::vector<SkinInfo> WeaponSkinStore;
    std::vector<SkinInfo> StarSkinStore;
    std::vector<SkinInfo> LuckySkinStore;  // the lottery's, of any slot

    // The list of a slot type (head, body, weapon or star); the lottery list is apart.
    std::vector<SkinInfo>& ListOf(SkinType type);
    const std::vector<SkinInfo>& ListOf(SkinType type) const;
    // Every list, the lottery's last.
    std::array<std::vector<SkinInfo>*, 5> AllLists();
    // The skin of that name in any list; nullptr when none.
    SkinInfo* Find(std::string_view skinName);
};

// A model's save name to its equipped skins.
using ModelSkinMap = std::map<std::string, ModelSkinInfo>;

bool ReadField(const engine::DataValue& v, SkinInfo& out, engine::LoadContext& ctx);
bool ReadField(const engine::DataValue& v, SkinStore& out, engine::LoadContext& ctx);

// Parses a whole record; false and `error` (naming the list, the position and the field) when
// the text is not a valid record.
bool ParseSkinStore(std::string_view json, SkinStore& out, std::string& error);
bool ParseModelSkinMap(std::string_view json, ModelSkinMap& out, std::string& error);
std::string SkinStoreJson(const SkinStore& store);
std::string ModelSkinMapJson(const ModelSkinMap& map);
