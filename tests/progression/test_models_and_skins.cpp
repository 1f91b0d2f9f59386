// The model catalogue on characters, the skin fit rules, the skin records and the skins a
// model shows by level, owner and try-on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/judges/CasqueControl.h"
#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/KeyCatalogue.h"
#include "foundation/settings/DebugSettings.h"
#include "match/camera/EnterScene.h"
#include "platform/core/Layers.h"
#include "platform/data/Resources.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/MemoryStores.h"
#include "progression/models/ModelObjects.h"
#include "progression/models/ModelParameter.h"
#include "progression/models/SkinDataMgr.h"
#include "progression/models/SkinFit.h"
#include "progression/rosters/RosterCatalogue.h"
#include "support/MatchTestWorld.h"

namespace {

// Builds a minimal skin for the fit and record tests. The last argument names the one role the
// skin must not fit; by default there is none.
SkinInfo Skin(SkinWithRole role, SkinType type, SkinWithRole notSute = SkinWithRole::nothing) {
    SkinInfo s;
    s.skinWithRole = role;
    s.skinType = type;
    s.notSuteRole = notSute;
    s.SkinName = "S";
    return s;
}

// A record store that counts its writes.
class CountingRecords final : public engine::IRecordStore {
public:
    int saves = 0;
    // Counts the attempt and then passes it on. Deletions are not counted, so a test may wipe the
    // records without upsetting its numbers.
    void Save(std::string_view key, std::string_view json) override {
        ++saves;
        inner_.Save(key, json);
    }
    std::string Load(std::string_view key, std::string_view defaultJson) const override {
        return inner_.Load(key, defaultJson);
    }
    bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
    void DeleteKey(std::string_view key) override { inner_.DeleteKey(key); }
    void DeleteAll() override { inner_.DeleteAll(); }

private:
    engine::MemoryRecordStore inner_;
};

// A walkable test world with the roster components registered, the Chinese edition chosen and the
// records emptied. The edition matters for the tests that read the skin catalogue under its
// Chinese record key.
class ModelWorld : public WalkableTestWorld {
protected:
    ModelWorld() : WalkableTestWorld(5, nullptr, 10) {
        RegisterRosterComponents();
        EnterScene::IsChinese().SetValue(true);
        engine::Records().DeleteAll();
    }
    ~ModelWorld() override {
        // Records and debug switches outlive the world, so they are cleared here to keep one
        // test's skins and tints out of the next.
        engine::Records().DeleteAll();
        DebugSettings::ResetValues();
    }

    ModelsGroup* Group(HumanBase* h) const { return GroupOf(h); }
    // The parameter belongs to the model shown at the moment. Models are made in the first frame,
    // so step the world before asking for it.
    ModelParameter* Param(HumanBase* h) const { return GroupOf(h)->Parameter; }
    // A model of the catalogue on the interface layer, as the menus' stages show it.
    ModelParameter* StageModel(const char* templatePath) {
        engine::GameObject* stage = world.CreateObject("Stage");
        // The layer is set before the model is made under the stage, so the model finds itself on
        // the interface layer from the start.
        stage->layer = engine::LayerFromName("UI");
        ModelObjects::ModelMessage entry{{templatePath}, ""};
        engine::GameObject* model = ModelObjects::Instance()->InstantiateModel(entry, stage->transform());
        EXPECT_NE(model, nullptr) << templatePath;
        // Lets the new model start. A failed load comes back as null after the recorded failure,
        // so callers assert on the result.
        Step();
        return model ? model->GetComponent<ModelParameter>() : nullptr;
    }
    // Returns a reference into the live catalogue, not a copy: setting haveGot through it changes
    // what the manager holds. The name must exist, and the reference should not be kept across
    // changes to the lists.
    SkinInfo& CatalogueSkin(const char* name) {
        SkinInfo* s = SkinDataMgr::Instance()->skinStore.Find(name);
        EXPECT_NE(s, nullptr) << name;
        return *s;
    }
};

}  // namespace

TEST(SkinFit, WhomASkinFits) {
    struct Case {
        const char* what;
        SkinInfo skin;
        SkinWithRole model;
        SkinType slot;
        bool fits;
    } cases[] = {
        {"everyone's", Skin(SkinWithRole::normal, SkinType::HeadSkin), SkinWithRole::Chainsaw, SkinType::HeadSkin, true},
        {"another slot", Skin(SkinWithRole::normal, SkinType::BodySkin), SkinWithRole::Cowboy, SkinType::HeadSkin, false},
        {"survivors: HuntedMan", Skin(SkinWithRole::Survivor, SkinType::HeadSkin), SkinWithRole::HuntedMan, SkinType::HeadSkin, true},
        {"survivors: Cowboy", Skin(SkinWithRole::Survivor, SkinType::HeadSkin), SkinWithRole::Cowboy, SkinType::HeadSkin, true},
        {"survivors: no killer", Skin(SkinWithRole::Survivor, SkinType::HeadSkin), SkinWithRole::Butcher, SkinType::HeadSkin, false},
        {"killers: Butcher", Skin(SkinWithRole::Killer, SkinType::WeaponSkin), SkinWithRole::Butcher, SkinType::WeaponSkin, true},
        {"killers: no survivor", Skin(SkinWithRole::Killer, SkinType::WeaponSkin), SkinWithRole::Swat, SkinType::WeaponSkin, false},
        {"killers: the plain killer tag", Skin(SkinWithRole::Killer, SkinType::WeaponSkin), SkinWithRole::Killer, SkinType::WeaponSkin, true},
        {"its own model", Skin(SkinWithRole::Cowboy, SkinType::WeaponSkin), SkinWithRole::Cowboy, SkinType::WeaponSkin, true},
        {"another model", Skin(SkinWithRole::Cowboy, SkinType::WeaponSkin), SkinWithRole::Swat, SkinType::WeaponSkin, false},
        {"never Swat", Skin(SkinWithRole::Survivor, SkinType::HeadSkin, SkinWithRole::Swat), SkinWithRole::Swat, SkinType::HeadSkin, false},
        {"never Swat, others yes", Skin(SkinWithRole::normal, SkinType::HeadSkin, SkinWithRole::Swat), SkinWithRole::HuntedMan, SkinType::HeadSkin, true},
    };
    // The slot has to match first. Then the skin's role decides: everyone, a whole side, or one
    // model. The excluded role overrides a match, so a survivors' head skin that excludes Swat
    // fits Cowboy but not Swat.
    for (const Case& c : cases) EXPECT_EQ(SkinFits(c.model, c.slot, c.skin), c.fits) << c.what;
}

TEST(SkinRecords, ACatalogueSurvivesItsRecordAndABadOneNamesTheListAndField) {
    SkinStore store;
    SkinInfo cap = Skin(SkinWithRole::normal, SkinType::HeadSkin);
    // A name outside ASCII shows that the text comes back from the record unchanged.
    cap.SkinName = "帽子";
    cap.haveGot = true;
    cap.costNum = 300;
    store.HeadSkinStore.push_back(cap);
    store.LuckySkinStore.push_back(Skin(SkinWithRole::Killer, SkinType::WeaponSkin));
    SkinStore again;
    std::string error;
    // Asserted rather than expected, because the lines after it index into the parsed lists.
    ASSERT_TRUE(ParseSkinStore(SkinStoreJson(store), again, error)) << error;
    ASSERT_EQ(again.HeadSkinStore.size(), 1u);
    EXPECT_EQ(again.HeadSkinStore[0].SkinName, "帽子");
    EXPECT_TRUE(again.HeadSkinStore[0].haveGot);
    EXPECT_EQ(again.LuckySkinStore[0].skinWithRole, SkinWithRole::Killer);

    // The first entry is valid and the second has text where a number belongs, so the message must
    // carry index 1 and not just the list's name.
    EXPECT_FALSE(ParseSkinStore(R"({"BodySkinStore": [{"SkinName": "a"}, {"costNum": "many"}]})", again, error));
    EXPECT_NE(error.find("BodySkinStore[1]"), std::string::npos) << error;
    EXPECT_NE(error.find("costNum"), std::string::npos) << error;
    // A misspelt field is refused instead of skipped, so a typing error in the catalogue cannot
    // silently leave a default in place.
    EXPECT_FALSE(ParseSkinStore(R"({"HeadSkinStore": [{"SkinNmae": "a"}]})", again, error));
    EXPECT_NE(error.find("unknown field 'SkinNmae'"), std::string::npos) << error;
    EXPECT_FALSE(ParseSkinStore(R"({"HeadSkinStore": [{"SkinName": "a"})", again, error)) << "truncated";
}

TEST_F(ModelWorld, TheShippedCataloguesLoadInBothEditions) {
    // The error text starts empty for each edition, so a message left by the first cannot be taken
    // for one from the second.
    for (bool chinese : {true, false}) {
        std::string error;
        SkinStore store = SkinDataMgr::DesignCatalogue(chinese, error);
        EXPECT_TRUE(error.empty()) << error;
        EXPECT_FALSE(store.HeadSkinStore.empty());
        EXPECT_FALSE(store.LuckySkinStore.empty());
    }
    ModelObjects* models = ModelObjects::Instance();
    // Models and roster entries are matched by index elsewhere in these tests, so the two lists
    // must have equal lengths.
    EXPECT_EQ(models->general.size(), RosterCatalogue::Instance()->humanModels.size()) << "one model per survivor";
    EXPECT_EQ(models->killerModel.size(), RosterCatalogue::Instance()->killerModels.size()) << "one model per killer";
    EXPECT_FALSE(models->Animal.empty());
}

// The design-time catalogue is read once per process: a world that changes its live copy
// leaves the next world's start alone, and another asset root is read afresh.
TEST_F(ModelWorld, EachWorldStartsFromItsOwnCopyOfTheCatalogueOfItsAssetRoot) {
    // Changes the live copy only. The design catalogue read next must still have the crown as not
    // obtained.
    CatalogueSkin("Crown").haveGot = true;
    std::string error;
    EXPECT_FALSE(SkinDataMgr::DesignCatalogue(true, error).Find("Crown")->haveGot) << "not the live copy";

    const std::filesystem::path shipped = engine::resources::Root();
    // The process id keeps test processes that run at the same time out of each other's directory.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("nc_skins_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "progression");
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the catalogue is read.
    std::ofstream(dir / SkinDataMgr::kChineseCatalogueFile) << R"({"HeadSkinStore": [{"SkinName": "Fez"}]})";
    engine::resources::SetRoot(dir);
    const SkinStore other = SkinDataMgr::DesignCatalogue(true, error);
    // The root is set back before any check: a failing assertion leaves the test early and would
    // otherwise leave the whole process on a removed directory.
    engine::resources::SetRoot(shipped);
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(error.empty()) << error;
    ASSERT_EQ(other.HeadSkinStore.size(), 1u);
    EXPECT_EQ(other.HeadSkinStore[0].SkinName, "Fez");
    // Going back to the first root must give its own catalogue again, not the one with the Fez
    // that was read last.
    EXPECT_NE(SkinDataMgr::DesignCatalogue(true, error).Find("Crown"), nullptr) << "the shipped one again";
}

TEST_F(ModelWorld, EveryCatalogueModelLoadsWithItsSlotsAndADistinctLook) {
    std::vector<std::string> looks;
    ModelObjects* models = ModelObjects::Instance();
    for (const auto* list : {&models->Animal, &models->general, &models->killerModel}) {
        for (const ModelObjects::ModelMessage& entry : *list) {
            ModelParameter* p = StageModel(entry.model.path.c_str());
            // Stops here on a failed load, since the pointer is used right below.
            ASSERT_NE(p, nullptr);
            EXPECT_NE(p->headControl, nullptr) << entry.model.path;
            EXPECT_NE(p->bodyControl, nullptr) << entry.model.path;
            EXPECT_NE(p->anim, nullptr) << entry.model.path;
            const engine::Color body = p->transform().Find("Body")->gameObject().GetComponent<engine::MeshRenderer>()->material().GetColor("_BaseColor");
            // Each channel is cut to steps of 0.05, so colours that are nearly the same count as
            // equal: 0.21 and 0.23 both become 4. Two looks must therefore differ by more than a
            // rounding error to pass.
            looks.push_back(std::to_string(static_cast<int>(body.r * 20)) + "," + std::to_string(static_cast<int>(body.g * 20)) + "," +
                            std::to_string(static_cast<int>(body.b * 20)));
        }
    }
    // Compares every pair across the three lists, so an animal may not share its body colour with
    // a survivor or a killer either.
    for (std::size_t i = 0; i < looks.size(); ++i)
        for (std::size_t j = i + 1; j < looks.size(); ++j) EXPECT_NE(looks[i], looks[j]) << "models " << i << " and " << j;
}

TEST_F(ModelWorld, WeaponsComeWithTheModels) {
    struct Case {
        int team, index;
        const char* judge;
    } cases[] = {{0, 1, "gun"}, {0, 2, "dun"}, {1, 0, "axe"}, {1, 2, "hook"}};
    PlayerControl* player = AddPlayer();
    // The player's group makes its model in the first frame, and the models are switched only
    // after that.
    Step();
    for (const Case& c : cases) {
        Group(player)->SetModel(c.team, c.index);
        // Read straight after the switch with no step between, so the weapon has to change
        // together with the model.
        EXPECT_EQ(Group(player)->shownAttackMethod(), c.judge) << "team " << c.team << " model " << c.index;
    }
}

TEST_F(ModelWorld, AnAiOnSurvivorZeroWearsAnAnimalThePlayerWearsSurvivorZero) {
    engine::Preferences().SetInt("HumanIndex", 0);
    PlayerControl* player = AddPlayer();
    HumanBase* ai = AddAI("AI1");
    // Set before the first step, because that step makes the model. Player and AI now share index
    // 0 and differ only in who controls them.
    Group(ai)->index = 0;
    Step();
    EXPECT_EQ(Param(player)->SaveName(), "HuntedMan");
    const std::string animal = Param(ai)->SaveName();
    // Any of the three animals will do; the test does not fix which one is picked.
    EXPECT_TRUE(animal == "Bear" || animal == "Rabbit" || animal == "Fox") << animal;
}

// The map's text is made again only when the map changed; every change, written through the
// manager or straight into the map, still reaches the record.
TEST_F(ModelWorld, EveryChangeOfTheSkinMapReachesTheRecord) {
    SkinDataMgr* skins = SkinDataMgr::Instance();
    // Reads the record afresh on every call, so each check sees what is stored at that moment.
    auto record = [] { return engine::Records().Load(RecordKeys::ModelSkin, ""); };
    ModelSkinInfo equipped;
    equipped[0] = CatalogueSkin("Crown");
    skins->modelSkinInfoDic["HuntedMan"] = equipped;
    // Without a model to take skins from, this writes the map as it stands.
    skins->SaveModelSkinInfo(nullptr);
    EXPECT_EQ(record(), ModelSkinMapJson(skins->modelSkinInfoDic));
    const std::string withCrown = record();
    // Slot 0 is the head. The change goes straight into the map, so the manager gets no notice of
    // it and must find the difference when it saves.
    skins->modelSkinInfoDic["HuntedMan"][0] = SkinInfo{};
    skins->SaveModelSkinInfo(nullptr);
    EXPECT_NE(record(), withCrown);
    EXPECT_EQ(record(), ModelSkinMapJson(skins->modelSkinInfoDic));
    // Only the record goes and the map stays the same, so comparing the map with the last written
    // text is not enough: the save also has to see that the record is missing.
    engine::Records().DeleteKey(RecordKeys::ModelSkin);
    skins->SaveModelSkinInfo(nullptr);
    EXPECT_EQ(record(), ModelSkinMapJson(skins->modelSkinInfoDic)) << "a record gone since is written again";
}

TEST_F(ModelWorld, LevelSixShowsDefaultPartsLevelSevenTheEquippedSkins) {
    // The player's survivor wears the crown.
    SkinDataMgr* skins = SkinDataMgr::Instance();
    ModelSkinInfo equipped;
    equipped[0] = CatalogueSkin("Crown");
    skins->modelSkinInfoDic["HuntedMan"] = equipped;
    skins->SaveModelSkinInfo(nullptr);
    for (int level : {6, 7}) {
        // The crown is equipped for both passes and only the level changes, so a difference in the
        // look comes from the level alone. It is set before the player is made, since the model
        // picks its parts when it starts.
        LevelSetting::SetValue(level);
        engine::Preferences().SetInt("HumanIndex", 0);
        PlayerControl* player = AddPlayer();
        Step(2);  // the model is made in the first frame and starts in the next
        EXPECT_EQ(Param(player)->GetSkinName(SkinType::HeadSkin), level == 6 ? "" : "Crown") << "level " << level;
        world.Destroy(&player->gameObject());
        // Lets the destruction finish, so the next pass does not run with two players in the
        // world.
        Step();
    }
}

TEST_F(ModelWorld, EquippingAnUnownedCharactersSkinShowsButDoesNotSave) {
    ModelParameter* cowboy = StageModel("Models/Cowboy");  // survivor 1, not owned
    ASSERT_NE(cowboy, nullptr);
    cowboy->SkinChange(SkinType::HeadSkin, CatalogueSkin("Cap"));
    EXPECT_EQ(cowboy->GetSkinName(SkinType::HeadSkin), "Cap");
    // Replaces the map in memory with the stored one. Without it, the check could see the skin
    // that is shown instead of what was saved.
    SkinDataMgr::Instance()->DataReload();
    EXPECT_TRUE(SkinDataMgr::Instance()->modelSkinInfoDic["Cowboy"][0].IsEmpty()) << "not saved";

    // Marks survivor 1, the Cowboy, as bought. Putting on the very same cap again must now save
    // it, although the look does not change.
    engine::Preferences().SetInt("BuyHuman1", 1);
    cowboy->SkinChange(SkinType::HeadSkin, CatalogueSkin("Cap"));
    SkinDataMgr::Instance()->DataReload();
    EXPECT_EQ(SkinDataMgr::Instance()->modelSkinInfoDic["Cowboy"][0].SkinName, "Cap") << "owned: saved";
}

TEST_F(ModelWorld, EquippedSkinsAreWrittenOnlyWhenTheRecordWouldChange) {
    auto counting = std::make_unique<CountingRecords>();
    // The reference is taken before ownership moves to the record store. It stays valid until the
    // store is replaced at the end of the test.
    CountingRecords& records = *counting;
    engine::SetRecordStore(std::move(counting));
    // Made after the counting store is in place, so the write at the model's start is counted too.
    ModelParameter* hunted = StageModel("Models/HuntedMan");  // survivor 0, owned
    ASSERT_NE(hunted, nullptr);
    ASSERT_GE(records.saves, 1) << "a model new to the record is written when it starts";
    SkinDataMgr* skins = SkinDataMgr::Instance();

    struct Case {
        const char* what;
        std::function<void()> act;
        int writes;
    };
    // The order matters, as each case starts from what the one before left: the cap has to be on
    // before putting it on again can cost no write.
    const Case cases[] = {
        {"shown again with the same skins", [&] { skins->SaveModelSkinInfo(hunted); }, 0},
        {"a skin put on", [&] { hunted->SkinChange(SkinType::HeadSkin, CatalogueSkin("Cap")); }, 1},
        {"the same skin put on again", [&] { hunted->SkinChange(SkinType::HeadSkin, CatalogueSkin("Cap")); }, 0},
        {"the records wiped meanwhile", [&] {
             engine::Records().DeleteAll();
             // The skins are the same as at the last write, but the record is gone, so one write
             // is due. The wipe itself does not count.
             skins->SaveModelSkinInfo(hunted);
         }, 1},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, so the write from the model's start and earlier cases do not
        // add to the result.
        const int before = records.saves;
        c.act();
        EXPECT_EQ(records.saves - before, c.writes) << c.what;
    }
    skins->DataReload();
    EXPECT_EQ(skins->modelSkinInfoDic["HuntedMan"][0].SkinName, "Cap") << "what was kept is in the record";
    // Ends the life of the counting store, so records must not be used after this. The fixture's
    // cleanup then works on the replacement.
    engine::SetRecordStore(nullptr);
}

TEST_F(ModelWorld, ATryOnEndsWhenTheStageModelIsHidden) {
    ModelParameter* hunted = StageModel("Models/HuntedMan");
    ASSERT_NE(hunted, nullptr);
    // A try-on changes the look without equipping the skin, so there is something to fall back to
    // when the model is hidden.
    hunted->SkinTry(SkinType::HeadSkin, CatalogueSkin("Helmet"));
    EXPECT_EQ(hunted->GetSkinName(SkinType::HeadSkin), "Helmet");
    hunted->gameObject().SetActive(false);
    // Checked with no step after the deactivation: the try-on ends with the hiding itself, not at
    // the next frame.
    EXPECT_EQ(hunted->GetSkinName(SkinType::HeadSkin), "") << "back to the equipped look";
}

TEST_F(ModelWorld, AiSkinsNeverComeFromAnEmptyList) {
    ModelParameter* hunted = StageModel("Models/HuntedMan");
    SkinDataMgr* skins = SkinDataMgr::Instance();
    // With the head and lucky lists empty, the body list is what is left to draw from, so any skin
    // drawn must be in slot 1.
    skins->skinStore.HeadSkinStore.clear();
    skins->skinStore.LuckySkinStore.clear();
    int bodies = 0;
    for (int i = 0; i < 400; ++i) {
        const ModelSkinInfo drawn = skins->GetAISkins(*hunted);
        // An empty list must give an empty skin rather than an index into nothing.
        EXPECT_TRUE(drawn[0].IsEmpty());
        if (!drawn[1].IsEmpty()) ++bodies;
    }
    // Three body skins of which two fit a survivor, r drawn from -10 to 2: 2 draws in 13 fit.
    EXPECT_GT(bodies, 20);
    EXPECT_LT(bodies, 110);
}

TEST_F(ModelWorld, AnObtainedSkinSavesTheCatalogueAndBroadcastsSkinUpdate) {
    int updates = 0;
    struct Counter {
        int* n;
        void Heard() { ++*n; }
    } counter{&updates};
    // The listener is bound to a local object, so it has to be removed before the test returns;
    // otherwise the event centre would keep a pointer to a dead counter.
    EventCenter::AddListener(GameEvents::SkinUpdate, &counter, &Counter::Heard);
    SkinInfo& crown = CatalogueSkin("Crown");
    // Setting the flag alone saves nothing. The broadcast below is what makes the manager write
    // the catalogue and announce the update, all before it returns.
    crown.haveGot = true;
    EventCenter::Broadcast(GameEvents::OnSkinStoreChange);
    EXPECT_EQ(updates, 1);
    SkinStore saved;
    std::string error;
    ASSERT_TRUE(ParseSkinStore(engine::Records().Load("ChineseSkinStore", ""), saved, error)) << error;
    EXPECT_TRUE(saved.Find("Crown")->haveGot);
    EventCenter::RemoveListener(GameEvents::SkinUpdate, &counter, &Counter::Heard);
}

TEST_F(ModelWorld, ADamagedCatalogueRecordLoadsTheDesignCatalogueAndIsKeptAside) {
    // Stored before the test asks for the manager, so that the damaged text is what it finds when
    // it loads. The JSON itself is well formed; the negative cost makes the entry invalid.
    engine::Records().Save("ChineseSkinStore", R"({"HeadSkinStore": [{"costNum": -5}]})");
    SkinDataMgr* skins = SkinDataMgr::Instance();
    EXPECT_NE(skins->skinStore.Find("Crown"), nullptr) << "the design-time catalogue";
    // The rejected text is kept word for word under a key of its own, so falling back to the
    // design catalogue does not lose the player's data.
    EXPECT_EQ(engine::Records().Load("ChineseSkinStore.damaged", ""), R"({"HeadSkinStore": [{"costNum": -5}]})");
}

TEST_F(ModelWorld, TheDeveloperColourSwitchTintsEveryModelAndGivesItsColoursBack) {
    // The switch starts off so that the colours read below are the models' own.
    DebugSettings::OtherColor.SetValue(false);
    ModelParameter* hunted = StageModel("Models/HuntedMan");
    ModelParameter* butcher = StageModel("Models/Butcher");
    ASSERT_NE(hunted, nullptr);
    ASSERT_NE(butcher, nullptr);
    // The reference return type is spelled out because a deduced one would copy the material, and
    // SetColor would then change the copy.
    auto body = [](ModelParameter* p) -> engine::Material& {
        return p->transform().Find("Body")->gameObject().GetComponent<engine::MeshRenderer>()->material();
    };
    // An alpha of 0.5 makes it visible whether the tint replaces the whole colour or just red,
    // green and blue.
    body(hunted).SetColor("_BaseColor", {0.2f, 0.45f, 0.85f, 0.5f});
    const engine::Color huntedOwn = body(hunted).GetColor("_BaseColor");
    const engine::Color butcherOwn = body(butcher).GetColor("_BaseColor");

    // The index is static and goes on counting through the process, so the test works from its
    // present value instead of assuming 0.
    const int first = ModelParameter::index;
    DebugSettings::OtherColor.SetValue(true);
    const engine::Color huntedTint = ModelParameter::allcolors[static_cast<std::size_t>(first % 6)];
    // The palette has six colours and wraps: with an index of 5 the first model takes colour 5 and
    // the second colour 0.
    const engine::Color butcherTint = ModelParameter::allcolors[static_cast<std::size_t>((first + 1) % 6)];
    const engine::Color huntedNow = body(hunted).GetColor("_BaseColor");
    EXPECT_EQ(huntedNow, (engine::Color{huntedTint.r, huntedTint.g, huntedTint.b, 0.5f})) << "the tint keeps the alpha";
    EXPECT_EQ(body(butcher).GetColor("_BaseColor"), butcherTint) << "the next model takes the next colour";
    EXPECT_EQ(ModelParameter::index, first + 2) << "one step per model that applied the switch";

    DebugSettings::OtherColor.SetValue(false);
    // Compared with the colour read before the tint, alpha included, so the model must have kept
    // its own colour while it was tinted.
    EXPECT_EQ(body(hunted).GetColor("_BaseColor"), huntedOwn) << "switched off, the model's own colours come back";
    EXPECT_EQ(body(butcher).GetColor("_BaseColor"), butcherOwn);

    DebugSettings::OtherColor.SetValue(true);
    // Read after the switch, because the two models already there have each moved the index on
    // again by now.
    const int before = ModelParameter::index;
    ModelParameter* late = StageModel("Models/Cowboy");
    ASSERT_NE(late, nullptr);
    const engine::Color lateTint = ModelParameter::allcolors[static_cast<std::size_t>(before % 6)];
    EXPECT_EQ(body(late).GetColor("_BaseColor"), (engine::Color{lateTint.r, lateTint.g, lateTint.b, 1}))
        << "a model made while the switch is on is tinted from its first frame";
    DebugSettings::OtherColor.SetValue(false);
}
