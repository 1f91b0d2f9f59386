// The per-level tuning: which record a level uses, the override lists, the AI speed rule with
// its capture from level 10, the side choice, and the designer's file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/data/ComponentTypes.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneBuilder.h"
#include "progression/levels/LevelMapSettings.h"
#include "progression/levels/PlayScreenFlags.h"
#include "progression/levels/ScensGroundColorManager.h"
#include "progression/levels/SceneLevelSetting.h"
#include "progression/rosters/RosterCatalogue.h"
#include "support/MatchTestWorld.h"

namespace {

// Gives each test a world with one tuning component made in code, so its records and lists start
// out without the designer's file. The usual order is to build the match, fill the tuning, and
// then apply either the begin settings or, through the killer helper, the game settings.
class TuningTest : public WalkableTestWorld {
protected:
    TuningTest() : WalkableTestWorld(1, nullptr, 10) {
        RegisterLevelComponents();
        tuning = world.CreateObject("Tuning")->AddComponent<SceneLevelSetting>();
    }

    // A player and three AI characters with the reveal controller, the player's values set.
    void BuildMatch(float humanSpeed, float killerSpeed) {
        // The AI speeds are worked out from the player's, which is why only the player gets values
        // here. Call it once per test, because the AI list is added to and not cleared.
        player = AddPlayer();
        player->p_Para.Human_BaseSpeed = humanSpeed;
        player->p_Para.Kill_BaseSpeed = killerSpeed;
        // The order matters: a record's model list is handed out to the AI characters in this
        // order.
        for (const char* name : {"AI1", "AI2", "AI3"}) ais.push_back(AddAI(name));
        reveal = world.CreateObject("ZombieShowTimer")->AddComponent<ZombieShowTimer>();
    }
    void KillerIs(HumanBase* killer) {
        // The reveal comes first, because the game settings give the killer's values to whoever is
        // the killer at that moment.
        Reveal(killer);
        tuning->ApplyGameSetting();
    }

    SceneLevelSetting* tuning = nullptr;
    PlayerControl* player = nullptr;
    std::vector<HumanBase*> ais;
    ZombieShowTimer* reveal = nullptr;
};

// The angle serves as a label: it shows which record was picked without comparing the other
// fields.
LevelSaveSetting WithAngle(float angle) {
    LevelSaveSetting r;
    r.BaseAttackAngle = angle;
    return r;
}

}  // namespace

// The result is the player's speed on the side being played plus a step set by the level. Levels 1
// to 6 take off 0.15 and 7 to 9 take off 0.1. From 10 on a survivor gets no change and a killer
// loses 0.1, but levels 13, 16, 19 and 22 add 0.1 for a survivor and 0.05 for a killer. Level 13
// as the killer with 1.2 thus gives 1.25.
TEST(AiSpeedRule, SpeedByLevelAndSide) {
    struct Case {
        int level;
        bool playerIsKiller;
        float human, killer, expected;
    } cases[] = {
        {1, false, 1.2f, 1.0f, 1.05f},  {5, false, 1.2f, 1.0f, 1.05f}, {6, true, 1.2f, 1.0f, 0.85f},
        {7, false, 1.2f, 1.0f, 1.1f},   {8, true, 1.2f, 1.0f, 0.9f},   {9, false, 1.3f, 1.0f, 1.2f},
        {10, false, 1.3f, 1.0f, 1.3f},  {11, true, 1.0f, 1.2f, 1.1f},  {13, true, 1.0f, 1.2f, 1.25f},
        {13, false, 1.3f, 1.0f, 1.4f},  {14, true, 1.0f, 1.2f, 1.1f},  {16, false, 1.3f, 1.0f, 1.4f},
        {19, true, 1.0f, 1.2f, 1.25f},  {22, false, 1.3f, 1.0f, 1.4f}, {15, false, 1.3f, 1.0f, 1.3f},
    };
    for (const Case& c : cases) {
        // From level 10 on the first speeds seen for a level are kept in the store. Level 13
        // appears twice, and without a new store the survivor row would start from the 1.0 kept by
        // the killer row and give 1.1, not 1.4.
        engine::SetPreferenceStore(nullptr);
        EXPECT_NEAR(SceneLevelSetting::GetSpeed(c.level, c.playerIsKiller, c.human, c.killer), c.expected, 1e-5f)
            << "level " << c.level << (c.playerIsKiller ? " as the killer" : " as a survivor");
    }
    engine::SetPreferenceStore(nullptr);
}

TEST(AiSpeedRule, FromLevelTenTheFirstAttemptsSpeedIsKept) {
    engine::SetPreferenceStore(nullptr);
    // One call stores the level and both speeds, although only the survivor's speed is used for
    // this result.
    EXPECT_NEAR(SceneLevelSetting::GetSpeed(10, false, 1.3f, 1.1f), 1.3f, 1e-6f);
    EXPECT_EQ(engine::Preferences().GetInt("KaDian", 0), 10);
    EXPECT_FLOAT_EQ(engine::Preferences().GetFloat("KaDianSpeedHuman", 0), 1.3f);
    EXPECT_FLOAT_EQ(engine::Preferences().GetFloat("KaDianSpeedKiller", 0), 1.1f);
    // Upgraded to 1.4 and retrying level 10: the opponents stay at the first attempt's speed.
    EXPECT_NEAR(SceneLevelSetting::GetSpeed(10, false, 1.4f, 1.1f), 1.3f, 1e-6f);
    // Changing sides on a retry still uses the kept values: 1.1 - 0.1 = 1.0, where the current 1.5
    // would give 1.4.
    EXPECT_NEAR(SceneLevelSetting::GetSpeed(10, true, 1.4f, 1.5f), 1.0f, 1e-6f);
    // The next level captures again.
    EXPECT_NEAR(SceneLevelSetting::GetSpeed(11, false, 1.4f, 1.1f), 1.4f, 1e-6f);
    EXPECT_EQ(engine::Preferences().GetInt("KaDian", 0), 11);
    // Below level 10 nothing is captured.
    engine::SetPreferenceStore(nullptr);
    SceneLevelSetting::GetSpeed(9, false, 1.4f, 1.1f);
    // Asks for the key itself, since a default value would not tell a missing entry from a stored
    // one.
    EXPECT_FALSE(engine::Preferences().HasKey("KaDian"));
    engine::SetPreferenceStore(nullptr);
}

TEST_F(TuningTest, OverrideListsPairUpToTheShorterListAndALaterKeyWins) {
    // Four keys meet three records, so 12 has no partner. Key 5 stands at positions 0 and 2, and
    // the record at position 2, with angle 50, replaces the first.
    tuning->keyData = {5, 8, 5, 12};
    tuning->valueData = {WithAngle(10), WithAngle(20), WithAngle(50)};
    tuning->RebuildOverrides();
    ASSERT_EQ(tuning->overriveSetting.size(), 2u);
    EXPECT_FLOAT_EQ(tuning->overriveSetting.at(5).BaseAttackAngle, 50);
    EXPECT_FLOAT_EQ(tuning->overriveSetting.at(8).BaseAttackAngle, 20);
    EXPECT_FALSE(tuning->overriveSetting.count(12)) << "a key without a record is dropped";

    // Writing back goes from the map to the lists, so the repeated key and the one without a
    // record are gone and the lists are equally long again.
    tuning->WriteOverrideLists();
    EXPECT_EQ(tuning->keyData, (std::vector<int>{5, 8}));
    ASSERT_EQ(tuning->valueData.size(), 2u);
    EXPECT_FLOAT_EQ(tuning->valueData[0].BaseAttackAngle, 50);
}

TEST_F(TuningTest, ALevelTakesItsOverrideThenTheScenesRecordThenTheDefault) {
    tuning->defaultSetting = WithAngle(1);
    tuning->keyData = {4};
    tuning->valueData = {WithAngle(4)};
    // Lookups use the map and not the two lists, so it has to be rebuilt after the lists are
    // changed.
    tuning->RebuildOverrides();
    EXPECT_FLOAT_EQ(tuning->RecordFor(3).BaseAttackAngle, 1);
    EXPECT_FLOAT_EQ(tuning->RecordFor(4).BaseAttackAngle, 4);
    // Until this assignment the scene has no record of its own and level 3 falls through to the
    // default. Level 4 keeps its override before and after.
    tuning->sceneSetting = WithAngle(9);
    EXPECT_FLOAT_EQ(tuning->RecordFor(3).BaseAttackAngle, 9);
    EXPECT_FLOAT_EQ(tuning->RecordFor(4).BaseAttackAngle, 4);
}

TEST_F(TuningTest, AiSpeedsAreAppliedToEveryAiAndClamped) {
    struct Case {
        int level;
        // At level 5 the step is -0.15, and the result is held between 0 and 3: 1.2 gives 1.05,
        // 3.55 would give 3.4 and is cut to 3, and 0.1 would give -0.05 and is raised to 0.
        float human, expected;
    } cases[] = {{5, 1.2f, 1.05f}, {5, 3.55f, 3.0f}, {5, 0.1f, 0.0f}};
    BuildMatch(1.2f, 1.0f);
    for (const Case& c : cases) {
        LevelSetting::SetValue(c.level);
        player->p_Para.Human_BaseSpeed = c.human;
        // An AI is the killer, so the player counts as a survivor and the human speed is the one
        // used. Level 5 is below the capture levels, so no row is held to the speed of the row
        // before.
        KillerIs(ais[0]);
        for (HumanBase* ai : ais) {
            // Both of an AI's base speeds get the same result, whichever side that AI is on.
            EXPECT_NEAR(ai->p_Para.Human_BaseSpeed, c.expected, 1e-5f) << ai->gameObject().name;
            EXPECT_NEAR(ai->p_Para.Kill_BaseSpeed, c.expected, 1e-5f) << ai->gameObject().name;
        }
        EXPECT_FLOAT_EQ(player->p_Para.Human_BaseSpeed, c.human) << "the player keeps its own";
    }
}

TEST_F(TuningTest, TheAiKillerTakesTheRecordsAttackModelAndVision) {
    BuildMatch(1.2f, 1.0f);
    LevelSaveSetting record;
    record.BaseAttackAngle = 44;
    record.BaseAttackDistance = 1.25f;
    record.BaseAttackDeltaTime = 0.8f;
    record.ZombieIndex = 2;
    // Neither an override nor a scene record is set, so the default is the record the level uses.
    tuning->defaultSetting = record;
    KillerIs(ais[1]);
    EXPECT_FLOAT_EQ(ais[1]->p_Para.BaseAttackAngle, 44);
    EXPECT_FLOAT_EQ(ais[1]->p_Para.BaseAttackDistance, 1.25f);
    EXPECT_FLOAT_EQ(ais[1]->p_Para.BaseAttackDeltaTime, 0.8f);
    EXPECT_NE(ais[0]->p_Para.BaseAttackAngle, 44) << "only the killer";
}

TEST_F(TuningTest, TheRecordForcesTheSideAndSetsTheAiModelsInTurn) {
    BuildMatch(1.2f, 1.0f);
    LevelSaveSetting record;
    record.palyerIsNotZombie = true;
    record.aI_Datas = {3, -1};  // shorter than the AI: the third keeps its index
    tuning->defaultSetting = record;
    // A value that is not in the record, so finding it afterwards proves that the third AI was
    // left alone.
    ais[2]->modelsGroup->index = 7;
    tuning->ApplyBeginSetting();
    EXPECT_FALSE(reveal->SetZombieIsPlayer);
    EXPECT_TRUE(reveal->SetZombieIsNotPlayer);
    // Entries are matched to the AI characters by position, and -1 is passed on as it stands.
    EXPECT_EQ(ais[0]->modelsGroup->index, 3);
    EXPECT_EQ(ais[1]->modelsGroup->index, -1);
    EXPECT_EQ(ais[2]->modelsGroup->index, 7);
}

TEST_F(TuningTest, APaidSideChoiceWinsOverTheRecordForOneMatch) {
    BuildMatch(1.2f, 1.0f);
    LevelSaveSetting record;
    // The record asks for the opposite side, so the result shows which of the two was followed.
    record.palyerIsNotZombie = true;
    tuning->defaultSetting = record;
    // The choice is static and not part of the world, so it lasts until a match uses it up.
    PlayScreenFlags::IsAdsSelect = PlayScreenFlags::kKillerSideChoice;
    tuning->ApplyBeginSetting();
    EXPECT_TRUE(reveal->SetZombieIsPlayer);
    EXPECT_FALSE(reveal->SetZombieIsNotPlayer);
    // Applying the begin settings only reads the choice; it is cleared by the time the killer is
    // known and the game settings have been applied.
    KillerIs(player);
    EXPECT_EQ(PlayScreenFlags::IsAdsSelect, PlayScreenFlags::kNoSideChoice);
    tuning->ApplyBeginSetting();
    EXPECT_FALSE(reveal->SetZombieIsPlayer) << "the next match follows the record again";
    EXPECT_TRUE(reveal->SetZombieIsNotPlayer);
}

// The designer's file: the shipped one loads, and a bad value names the file and the field.
class TuningFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterLevelComponents();
        oldRoot_ = engine::resources::Root();
        // The old root is saved first and the file cache is emptied after each change of root,
        // here and in the teardown, so that content read under one root is not served under the
        // other.
        engine::resources::SetRoot(NC_SOURCE_ASSET_DIR);
        engine::data::ClearCache();
    }
    void TearDown() override {
        engine::resources::SetRoot(oldRoot_);
        engine::data::ClearCache();
    }
    std::filesystem::path oldRoot_;
};

TEST_F(TuningFileTest, TheShippedFileLoadsWithItsOverrides) {
    engine::World world;
    // A world has to exist by now, because the instance is built into it from the designer's file
    // on first use.
    SceneLevelSetting* tuning = SceneLevelSetting::Instance();
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->gameObject().name, "SceneLevelSetting");
    EXPECT_FALSE(tuning->overriveSetting.empty());
    EXPECT_EQ(tuning->keyData.size(), tuning->valueData.size());
    EXPECT_EQ(SceneLevelSetting::Instance(), tuning) << "one instance for the run";
}

TEST_F(TuningFileTest, ABadFieldNamesTheFileTheRecordAndTheField) {
    engine::World world;
    std::vector<engine::GameObject*> roots;
    // The text is passed in directly, and the path beside it serves as the name the error must
    // report. A returned error means that the build failed.
    const auto error = engine::data::BuildText(world, "progression/LevelTuning.json", R"({"name": "T", "components": [
        {"type": "SceneLevelSetting", "valueData": [{"BaseViewAngle": "wide"}]}]})", 0, nullptr, roots);
    ASSERT_TRUE(error);
    const std::string text = error->ToString();
    EXPECT_NE(text.find("progression/LevelTuning.json"), std::string::npos) << text;
    EXPECT_NE(text.find("valueData"), std::string::npos) << text;
    EXPECT_NE(text.find("BaseViewAngle"), std::string::npos) << text;

    // The same record type under another field, this time with a misspelt name: it must be
    // refused, not ignored.
    const auto unknown = engine::data::BuildText(world, "t.json", R"({"name": "T", "components": [
        {"type": "SceneLevelSetting", "defaultSetting": {"BaseViewAngel": 3}}]})", 0, nullptr, roots);
    ASSERT_TRUE(unknown);
    EXPECT_NE(unknown->ToString().find("unknown field 'BaseViewAngel'"), std::string::npos) << unknown->ToString();
}

TEST_F(TuningFileTest, TheShippedRostersLoadWithTwoStatRowsASide) {
    RegisterRosterComponents();
    engine::World world;
    RosterCatalogue* rosters = RosterCatalogue::Instance();
    EXPECT_EQ(rosters->gameObject().name, "Rosters") << "the file loaded, not the built-in stand-in";
    EXPECT_GE(rosters->humanModels.size(), 2u);
    EXPECT_GE(rosters->killerModels.size(), 2u);
    EXPECT_EQ(rosters->humanModels[0].needMoney, 0) << "the first character is free";
    // These sizes are fatal checks because the lines below index both rows.
    ASSERT_EQ(rosters->humanData.size(), 2u);
    ASSERT_EQ(rosters->killerData.size(), 2u);
    EXPECT_EQ(rosters->humanData[0].SaveName, "P_Speed");
    EXPECT_EQ(rosters->humanData[1].SaveName, "P_Help_Speed");
    EXPECT_EQ(rosters->killerData[0].SaveName, "P_Speed2");
    EXPECT_EQ(rosters->killerData[1].SaveName, "P_Range");
    bool killer = false;
    // The result is the position within the model's own list, and the flag tells which list that
    // was. The second killer is used and the flag starts as false, so neither answer can be right
    // by default.
    EXPECT_EQ(rosters->FindModel(rosters->killerModels[1].model, killer), 1);
    EXPECT_TRUE(killer);
}

TEST_F(TuningFileTest, ARosterRecordWithABadFieldNamesIt) {
    RegisterRosterComponents();
    engine::World world;
    std::vector<engine::GameObject*> roots;
    const auto error = engine::data::BuildText(world, "progression/Rosters.json", R"({"name": "R", "components": [
        {"type": "RosterCatalogue", "killerModels": [{"model": "Butcher", "needMoney": "free"}]}]})", 0, nullptr, roots);
    ASSERT_TRUE(error);
    // The message names the kind of record as well as the field, because the bad value sits in a
    // character entry inside the component's list.
    EXPECT_NE(error->ToString().find("character 'needMoney'"), std::string::npos) << error->ToString();
}

TEST_F(TuningFileTest, TheShippedLevelLooksLoad) {
    engine::World world;
    ScensGroundColorManager* looks = ScensGroundColorManager::Instance();
    // The instance exists even when the file cannot be used, so a null check would prove nothing;
    // the object's name tells the two cases apart.
    EXPECT_EQ(looks->gameObject().name, "MatProperty") << "the file loaded, not the built-in stand-in";
    EXPECT_GE(looks->matProperty.matList.size(), 2u);
}
