/*
 * Turns the skin catalogue and the per-model equipped skins into JSON text and back. Parsing runs
 * from the document root down to single skins, where one field table reads the values and range
 * checks follow; the first failure ends the whole parse. Each parse fills a local result and moves
 * it out at the end, so a failed one leaves the caller's data as it was. Writing repeats the key
 * names of the reading side, so both must change together.
 */
#include "progression/models/SkinInfo.h"

#include "platform/data/DataDocument.h"
#include "platform/data/FieldReaders.h"
#include "platform/data/RecordFields.h"
#include "progression/levels/LevelMapJson.h"

namespace {

// Paired by position with AllLists() and with the array in SkinStoreJson: a reordering in one
// place alone would file skins under the wrong list.
constexpr std::array<const char*, 5> kListNames = {"HeadSkinStore", "BodySkinStore", "WeaponSkinStore",
                                                   "StarSkinStore", "LuckySkinStore"};
// The position is the slot's index in ModelSkinInfo and equals the SkinType value: "BodySkin" at 1
// is SkinType::BodySkin.
constexpr std::array<const char*, kSkinSlotCount> kSlotNames = {"HeadSkin", "BodySkin", "WeaponSkin", "StarSkin"};

// Built on the first call and shared afterwards. The keys must stay equal to those SkinJson
// writes, or a written record would not read back.
const engine::RecordFields<SkinInfo>& SkinFields() {
    static const engine::RecordFields<SkinInfo> fields = engine::RecordFields<SkinInfo>("skin")
                                                             .Field("SkinID", &SkinInfo::SkinID)
                                                             .Field("skinWithRole", &SkinInfo::skinWithRole)
                                                             .Field("notSuteRole", &SkinInfo::notSuteRole)
                                                             .Field("skinType", &SkinInfo::skinType)
                                                             .Field("iconName", &SkinInfo::iconName)
                                                             .Field("SkinName", &SkinInfo::SkinName)
                                                             .Field("getWay", &SkinInfo::getWay)
                                                             .Field("costNum", &SkinInfo::costNum)
                                                             .Field("haveGot", &SkinInfo::haveGot);
    return fields;
}

// A list of skins, each failure naming its position.
bool ReadSkinList(const engine::DataValue& v, const std::string& listName, std::vector<SkinInfo>& out,
                  engine::LoadContext& ctx) {
    if (!v.IsArray()) return ctx.Fail(listName + ": expected an array of skins, got " + v.Describe());
    // Checked before the resize below, so an oversized list is refused without allocating its
    // entries.
    if (v.Size() > engine::kMaxListEntries)
        return ctx.Fail(listName + ": " + std::to_string(v.Size()) + " skins; at most " +
                        std::to_string(engine::kMaxListEntries));
    out.assign(v.Size(), SkinInfo{});
    for (std::size_t i = 0; i < v.Size(); ++i) {
        engine::PrefixedLoadContext at(ctx, listName + "[" + std::to_string(i) + "]: ");
        if (!ReadField(v.At(i), out[i], at)) return false;
    }
    return true;
}

LevelJson SkinJson(const SkinInfo& s) {
    return LevelJson::Object()
        .Set("SkinID", s.SkinID)
        .Set("skinWithRole", static_cast<int>(s.skinWithRole))
        .Set("notSuteRole", static_cast<int>(s.notSuteRole))
        .Set("skinType", static_cast<int>(s.skinType))
        .Set("iconName", s.iconName)
        .Set("SkinName", s.SkinName)
        .Set("getWay", static_cast<int>(s.getWay))
        .Set("costNum", s.costNum)
        .Set("haveGot", s.haveGot);
}

// Failure text has two sources: the parser fills `error` itself on bad JSON, while a refusal by
// `read` lands in the context and is copied over.
template <class Read>
bool ParseDocument(std::string_view json, std::string& error, Read read) {
    auto document = engine::DataDocument::Parse(json, error);
    if (!document) return false;
    engine::RecordLoadContext ctx;
    if (read(document->root(), ctx)) return true;
    error = ctx.error;
    return false;
}

}  // namespace

// StarSkin, None and any value outside the enum all give the star list; the lottery list is never
// returned.
std::vector<SkinInfo>& SkinStore::ListOf(SkinType type) {
    switch (type) {
        case SkinType::HeadSkin: return HeadSkinStore;
        case SkinType::BodySkin: return BodySkinStore;
        case SkinType::WeaponSkin: return WeaponSkinStore;
        default: return StarSkinStore;
    }
}

// Casting const away changes nothing: the other overload just picks a member, and the result is
// const again.
const std::vector<SkinInfo>& SkinStore::ListOf(SkinType type) const {
    return const_cast<SkinStore*>(this)->ListOf(type);
}

std::array<std::vector<SkinInfo>*, 5> SkinStore::AllLists() {
    return {&HeadSkinStore, &BodySkinStore, &WeaponSkinStore, &StarSkinStore, &LuckySkinStore};
}

// Searches in AllLists() order, so a slot list wins over the lottery list when both hold the name.
// The pointer aims into a vector and dies when that list is resized or replaced.
SkinInfo* SkinStore::Find(std::string_view skinName) {
    for (std::vector<SkinInfo>* list : AllLists())
        for (SkinInfo& s : *list)
            if (s.SkinName == skinName) return &s;
    return nullptr;
}

bool ReadField(const engine::DataValue& v, SkinInfo& out, engine::LoadContext& ctx) {
    // `out` may already hold the new values when a range check below fails, which is why the
    // readers here pass in part of a temporary.
    if (!SkinFields().Read(v, out, ctx)) return false;
    if (out.costNum < 0) return ctx.Fail("skin '" + out.SkinName + "': costNum must not be negative");
    if (static_cast<int>(out.skinType) < 0 || out.skinType >= SkinType::None)
        return ctx.Fail("skin '" + out.SkinName + "': skinType must be 0 to 3");
    return true;
}

bool ReadField(const engine::DataValue& v, SkinStore& out, engine::LoadContext& ctx) {
    if (!v.IsObject()) return ctx.Fail("expected a skin catalogue object, got " + v.Describe());
    SkinStore read;
    std::array<std::vector<SkinInfo>*, 5> lists = read.AllLists();
    for (const std::string& name : v.MemberNames()) {
        // `i` ends at the table's size when no name matches; otherwise it also selects the list to
        // fill. A list the object leaves out stays empty.
        std::size_t i = 0;
        while (i < kListNames.size() && name != kListNames[i]) ++i;
        if (i == kListNames.size()) return ctx.Fail("skin catalogue: unknown list '" + name + "'");
        if (!ReadSkinList(v.Member(name), name, *lists[i], ctx)) return false;
    }
    out = std::move(read);
    return true;
}

bool ParseSkinStore(std::string_view json, SkinStore& out, std::string& error) {
    return ParseDocument(json, error, [&](const engine::DataValue& root, engine::LoadContext& ctx) {
        return ReadField(root, out, ctx);
    });
}

bool ParseModelSkinMap(std::string_view json, ModelSkinMap& out, std::string& error) {
    return ParseDocument(json, error, [&](const engine::DataValue& root, engine::LoadContext& ctx) {
        if (!root.IsObject()) return ctx.Fail("expected an object of models, got " + root.Describe());
        ModelSkinMap read;
        for (const std::string& model : root.MemberNames()) {
            const engine::DataValue slots = root.Member(model);
            if (!slots.IsObject()) return ctx.Fail("model '" + model + "': expected an object of slots");
            // Creates the entry with four default skins, so a slot the record leaves out keeps an
            // empty SkinName, the default look.
            ModelSkinInfo& equipped = read[model];
            for (const std::string& slot : slots.MemberNames()) {
                std::size_t i = 0;
                while (i < kSlotNames.size() && slot != kSlotNames[i]) ++i;
                if (i == kSlotNames.size()) return ctx.Fail("model '" + model + "': unknown slot '" + slot + "'");
                engine::PrefixedLoadContext at(ctx, "model '" + model + "' " + slot + ": ");
                if (!ReadField(slots.Member(slot), equipped[i], at)) return false;
            }
        }
        out = std::move(read);
        return true;
    });
}

std::string SkinStoreJson(const SkinStore& store) {
    LevelJson root = LevelJson::Object();
    // AllLists() is not const, so the order is spelled out again for a const store; it must follow
    // kListNames.
    const std::array<const std::vector<SkinInfo>*, 5> lists = {&store.HeadSkinStore, &store.BodySkinStore,
                                                               &store.WeaponSkinStore, &store.StarSkinStore,
                                                               &store.LuckySkinStore};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        LevelJson list = LevelJson::Array();
        for (const SkinInfo& s : *lists[i]) list.Add(SkinJson(s));
        root.Set(kListNames[i], std::move(list));
    }
    return root.Print();
}

std::string ModelSkinMapJson(const ModelSkinMap& map) {
    LevelJson root = LevelJson::Object();
    for (const auto& [model, equipped] : map) {
        LevelJson slots = LevelJson::Object();
        // Empty slots are written too, each as a full skin with its default values.
        for (std::size_t i = 0; i < equipped.size(); ++i) slots.Set(kSlotNames[i], SkinJson(equipped[i]));
        root.Set(model, std::move(slots));
    }
    return root.Print();
}
