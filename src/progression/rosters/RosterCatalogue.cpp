/*
 * Reads the survivor and killer rosters and their stat rows from data and gives access to them
 * through one persistent catalogue object. The ReadField overloads check single entries, and
 * RegisterRosterComponents names the four lists for the loader. Instance returns the live
 * catalogue or has one found or spawned from the roster file. Awake then records it as the live
 * one and trims rosters that are too long.
 */
#include "progression/rosters/RosterCatalogue.h"

#include "foundation/singleton/SpawnedSingleton.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentTypes.h"
#include "platform/data/RecordFields.h"

namespace {
// Set only in Awake. While it holds no live object, Instance goes through FindOrSpawnPersistent.
engine::Handle<RosterCatalogue> instance;
}  // namespace

bool ReadField(const engine::DataValue& v, ModelMessage& out, engine::LoadContext& ctx) {
    static const engine::RecordFields<ModelMessage> fields = engine::RecordFields<ModelMessage>("character")
                                                                 .Field("model", &ModelMessage::model)
                                                                 .Field("name", &ModelMessage::name)
                                                                 .Field("nameChinese", &ModelMessage::nameChinese)
                                                                 .Field("skillName", &ModelMessage::skillName)
                                                                 .Field("skillNameChinese", &ModelMessage::skillNameChinese)
                                                                 .Field("sprite", &ModelMessage::sprite)
                                                                 .Field("describe", &ModelMessage::describe)
                                                                 .Field("describeChinese", &ModelMessage::describeChinese)
                                                                 .Field("needMoney", &ModelMessage::needMoney);
    if (!fields.Read(v, out, ctx)) return false;
    // A negative price would add coins in CharacterOwnership::TryBuy, which subtracts the price it
    // is given from the balance.
    if (out.needMoney < 0) return ctx.Fail("character '" + out.model + "': needMoney must not be negative");
    return true;
}

bool ReadField(const engine::DataValue& v, PlayerData& out, engine::LoadContext& ctx) {
    static const engine::RecordFields<PlayerData> fields = engine::RecordFields<PlayerData>("stat row")
                                                               .Field("sprite", &PlayerData::sprite)
                                                               .Field("name", &PlayerData::name)
                                                               .Field("nameChinese", &PlayerData::nameChinese)
                                                               .Field("SaveName", &PlayerData::SaveName)
                                                               .Field("addText", &PlayerData::addText)
                                                               .Field("baseMoney", &PlayerData::baseMoney);
    if (!fields.Read(v, out, ctx)) return false;
    // A stat row without a SaveName fails to load, and the message gives the row's display name so
    // it can be found in the data.
    if (out.SaveName.empty()) return ctx.Fail("stat row '" + out.name + "': SaveName is empty");
    return true;
}

RosterCatalogue* RosterCatalogue::Instance() {
    if (RosterCatalogue* live = instance.Get()) return live;
    return FindOrSpawnPersistent<RosterCatalogue>(kRosterFile);
}

void RosterCatalogue::Awake() {
    instance = this;
    for (std::vector<ModelMessage>* roster : {&humanModels, &killerModels}) {
        if (roster->size() <= kMaxRosterSize) continue;
        engine::log::Writef("rosters: %zu characters, only the first %zu are kept", roster->size(), kMaxRosterSize);
        // Cuts from the end, so the characters that stay keep their positions, and an index below
        // the limit means the same character as before.
        roster->resize(kMaxRosterSize);
    }
}

// The last match wins, as the search does not stop early and goes through the killers after the
// survivors. A name at survivor 2 and killer 0 returns 0 with killerSide true. When nothing
// matches, the result is -1 and killerSide keeps the caller's value.
int RosterCatalogue::FindModel(std::string_view modelName, bool& killerSide) const {
    int found = -1;
    for (bool killers : {false, true}) {
        const std::vector<ModelMessage>& roster = Roster(killers);
        for (std::size_t i = 0; i < roster.size(); ++i)
            if (roster[i].model == modelName) {
                found = static_cast<int>(i);
                killerSide = killers;
            }
    }
    return found;
}

// The strings are the keys that roster data uses for the lists, so they have to change together
// with that data.
void RegisterRosterComponents() {
    engine::ComponentTypes::Get()
        .Register<RosterCatalogue>("RosterCatalogue")
        .Field("humanModels", &RosterCatalogue::humanModels)
        .Field("killerModels", &RosterCatalogue::killerModels)
        .Field("humanData", &RosterCatalogue::humanData)
        .Field("killerData", &RosterCatalogue::killerData);
}
