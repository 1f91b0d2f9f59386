// The weapons' scene dressing: the breakable shield model, the gun's muzzle effect and the
// equipment slot that spawns items for a skin.
#include <filesystem>
#include <fstream>

#include "CombatWorld.h"
#include "combat/judges/CasqueControl.h"
#include "combat/judges/GunEffector.h"
#include "combat/judges/HumanSheid.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace {

// Builds the chain Owner / Model / WeaponSlot by hand. Anything a test hangs under the slot
// therefore has `owner` among its ancestors, while `other` stands apart and serves as the
// character whose events must be ignored.
class DressingTest : public CombatWorld {
protected:
    void SetUp() override {
        owner = AddCharacter("Owner");
        other = AddCharacter("Other", {3, 0, 0});
        Step();
        // Character / model / slot, as the skins lay them out.
        model = world.CreateObject("Model", &owner->transform());
        slot = world.CreateObject("WeaponSlot", &model->transform());
        // The slot stays inactive until `model` is filled in, so the component first becomes
        // active with the field already set.
        slot->SetActive(false);
        casque = slot->AddComponent<CasqueControl>();
        casque->model = model;
        slot->SetActive(true);
        Step();
        // Sounds played while the scene was set up are dropped, so a test can count what its own
        // broadcasts play.
        AudioManager::Instance()->ClearPlayed();
    }

    // Neither `model` nor `fracture` is assigned on the component here, so it has to find both
    // pieces itself among the children. They are made under these names before the shield is
    // switched on.
    HumanSheid* AddShield() {
        engine::GameObject* shield = world.CreateObject("Shield", &slot->transform());
        shield->SetActive(false);
        engine::GameObject* intact = world.CreateObject("model", &shield->transform());
        intact->AddComponent<engine::MeshRenderer>();
        world.CreateObject("fracture", &shield->transform());
        auto* s = shield->AddComponent<HumanSheid>();
        shield->SetActive(true);
        Step(3);  // the owner is taken from the slot two frames after the start
        return s;
    }

    HumanBase* owner = nullptr;
    HumanBase* other = nullptr;
    engine::GameObject* model = nullptr;
    engine::GameObject* slot = nullptr;
    CasqueControl* casque = nullptr;
};

TEST_F(DressingTest, TheSlotKnowsItsCharacter) { EXPECT_EQ(casque->humanBase, owner); }

TEST_F(DressingTest, TheShieldBreaksOnceOnABlowItsOwnerSurvives) {
    HumanSheid* shield = AddShield();
    ASSERT_EQ(shield->human, owner);
    EXPECT_TRUE(shield->model->activeSelf());
    EXPECT_FALSE(shield->fracture->activeSelf());

    EventCenter::Broadcast<HumanBase*>(GameEvents::Damage, other);  // someone else's blow
    EXPECT_TRUE(shield->model->activeSelf());

    EventCenter::Broadcast<HumanBase*>(GameEvents::Damage, owner);
    EXPECT_FALSE(shield->model->activeSelf());
    EXPECT_TRUE(shield->fracture->activeSelf());
    EXPECT_EQ(shield->fracture->transform().parent(), nullptr);  // the pieces stay in the level
    EXPECT_FALSE(shield->enabled());
    // Of the three broadcasts only the first blow to the owner may sound. The list was emptied in
    // SetUp, so a size of 1 proves that neither the other character's blow nor this repeated one
    // added anything.
    EventCenter::Broadcast<HumanBase*>(GameEvents::Damage, owner);
    EXPECT_EQ(AudioManager::Instance()->played().size(), 1u);
    EXPECT_TRUE(AudioManager::Instance()->WasPlayed(HumanSheid::kBreakSound));
}

// A weapon skin hides the built-in shield: its blow still sounds, but no pieces fall.
TEST_F(DressingTest, AShieldHiddenByASkinBreaksWithoutPieces) {
    HumanSheid* shield = AddShield();
    // Only the renderer goes off and the object stays active. That is the same mark SetCasque
    // leaves on the slot's built-in mesh when a skin is worn.
    shield->model->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    EventCenter::Broadcast<HumanBase*>(GameEvents::Damage, owner);
    EXPECT_TRUE(AudioManager::Instance()->WasPlayed(HumanSheid::kBreakSound));
    EXPECT_FALSE(shield->fracture->activeSelf());
}

TEST_F(DressingTest, TheMuzzleEffectRestartsForItsOwnersShotOnly) {
    engine::GameObject* gun = world.CreateObject("Gun", &slot->transform());
    engine::GameObject* flash = world.CreateObject("Flash", &gun->transform());
    auto* particles = flash->AddComponent<engine::ParticleSystem>();
    particles->looping = false;
    gun->AddComponent<GunEffector>();
    Step();
    // Stopping and clearing first means that emission seen later can come only from a broadcast,
    // not from the effect playing when it was created.
    particles->Stop();
    particles->Clear();
    EventCenter::Broadcast<HumanBase*>(GameEvents::PlayEffect, other);
    EXPECT_FALSE(particles->isEmitting());
    EventCenter::Broadcast<HumanBase*>(GameEvents::PlayEffect, owner);
    EXPECT_TRUE(particles->isEmitting());
    // No frame runs after the broadcast, so a time of 0 means the effect was started from its
    // beginning.
    EXPECT_FLOAT_EQ(particles->time(), 0);
}

// Runs the slot against a temporary resource folder with a single item template, so the result
// doesn't depend on the game's own skins.
class SlotItemsTest : public DressingTest {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("nc_casque_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "Templates");
        // The template has a child so that the layer check can cover nested objects as well as the
        // root.
        std::ofstream(dir_ / "Templates" / "Helmet.json") << R"({"name":"Helmet","children":[{"name":"Visor"}]})";
        // Animator definitions stay where they are: copy the one the models use.
        std::filesystem::create_directories(dir_ / "animators");
        std::filesystem::copy_file(engine::resources::Root() / "animators" / "Character.json",
                                   dir_ / "animators" / "Character.json");
        // The old root is kept for TearDown, and the copy above had to be made while it was still
        // in force. The base SetUp comes after the switch, so its characters are created under the
        // new root.
        old_ = engine::resources::Root();
        engine::resources::SetRoot(dir_);
        engine::data::ClearCache();
        DressingTest::SetUp();
        builtIn = slot->AddComponent<engine::MeshRenderer>();
        casque->defaultMRs = {builtIn};
        casque->mrs = {{{"Templates/Helmet"}, "pirate"}};
    }
    // The root is put back and the cache emptied before the folder is deleted, so later lookups
    // don't point into a removed path.
    void TearDown() override {
        engine::resources::SetRoot(old_);
        engine::data::ClearCache();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_, old_;
    engine::MeshRenderer* builtIn = nullptr;
};

TEST_F(SlotItemsTest, ASkinSpawnsItsItemAndHidesTheBuiltInLook) {
    casque->SetCasque("pirate", "UI");
    engine::GameObject* item = casque->item.Get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform().parent(), &slot->transform());
    EXPECT_EQ(item->transform().localPosition(), engine::Vector3::Zero());
    EXPECT_EQ(item->layer, engine::LayerFromName("UI"));
    // The layer must reach the children too, not just the spawned root.
    EXPECT_EQ(item->transform().GetChild(0)->gameObject().layer, engine::LayerFromName("UI"));
    EXPECT_FALSE(builtIn->enabled());
    EXPECT_EQ(casque->curSkinName, "pirate");

    casque->SetCasque("", "Default");  // no skin: the item goes back to the pool
    // `item` can still be read here because the object is switched off and kept, not destroyed.
    EXPECT_FALSE(item->activeSelf());
    EXPECT_TRUE(builtIn->enabled());
    EXPECT_TRUE(casque->item.IsEmpty());
}

// A name without an entry in `mrs` still hides the built-in mesh. Only the empty name in the test
// above brings that mesh back.
TEST_F(SlotItemsTest, AnUnknownSkinShowsNothingInTheSlot) {
    casque->SetCasque("knight", "Default");
    EXPECT_TRUE(casque->item.IsEmpty());
    EXPECT_FALSE(builtIn->enabled());
}

}  // namespace
