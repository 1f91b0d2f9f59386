#pragma once
// The two rosters the player buys, chooses and upgrades characters from, and the stat rows
// each side upgrades. Design data: the file "progression/Rosters", a template whose one object
// carries this component. The position in a roster is the character index of the preference
// keys ("BuyHuman" + index, "P_Speed" + index, ...), and the model of roster entry i is model
// i of its side in the model catalogue.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/FieldReaders.h"

// One character of a roster (`Model_Upgrade.ModelMessage`).
struct ModelMessage {
    std::string model;  // the catalogue model's name, as its object is called ("HuntedMan")
    std::string name, nameChinese;
    std::string skillName, skillNameChinese;
    std::string sprite;  // the skill icon's sprite; may be empty
    std::string describe, describeChinese;
    int needMoney = 0;   // price in coins

    // The edition's texts.
    const std::string& Name(bool chinese) const { return chinese ? nameChinese : name; }
    const std::string& SkillName(bool chinese) const { return chinese ? skillNameChinese : skillName; }
    const std::string& Describe(bool chinese) const { return chinese ? describeChinese : describe; }
};

// One stat row of a side (`UpgradeUI.PlayerData`) with the row's price factor and bonus.
struct PlayerData {
    std::string sprite;
    std::string name, nameChinese;
    std::string SaveName;  // the key stem: "P_Speed", "P_Help_Speed", "P_Speed2", "P_Range"
    int addText = 0;       // the total bonus percentage shown at level 9
    int baseMoney = 100;   // the row's price factor

    const std::string& Name(bool chinese) const { return chinese ? nameChinese : name; }
};

bool ReadField(const engine::DataValue& v, ModelMessage& out, engine::LoadContext& ctx);
bool ReadField(const engine::DataValue& v, PlayerData& out, engine::LoadContext& ctx);

class RosterCatalogue : public engine::Component {
public:
    static constexpr const char* kRosterFile = "progression/Rosters";
    // The preference key families cannot tell index 12 of one stem from index 2 of a longer
    // one ("P_Speed" + 20 is "P_Speed2" + 0): rosters stay below ten characters.
    static constexpr std::size_t kMaxRosterSize = 10;

    // ---- editor values ----
    std::vector<ModelMessage> humanModels;
    std::vector<ModelMessage> killerModels;
    std::vector<PlayerData> humanData;   // two rows: speed and rescue speed
    std::vector<PlayerData> killerData;  // two rows: speed and range

    // The live catalogue (the rosters file on first use).
    static RosterCatalogue* Instance();

    void Awake() override;

    const std::vector<ModelMessage>& Roster(bool killerSide) const { return killerSide ? killerModels : humanModels; }
    const std::vector<PlayerData>& Rows(bool killerSide) const { return killerSide ? killerData : humanData; }
    // The roster position of the entry whose model is `modelName`, first among survivors,
    // then killers (a later match wins); -1 when none. `killerSide` tells which roster.
    int FindModel(std::string_view modelName, bool& killerSide) const;
};

// Registers RosterCatalogue for data files.
void RegisterRosterComponents();
