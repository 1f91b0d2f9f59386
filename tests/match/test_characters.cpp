// Characters: caught and rescued, hit points, the latched result, speeds, side changes and
// the choice of attack judge.
#include <cmath>
#include <vector>

#include "match/characters/RegisterCharacterComponents.h"
#include "progression/models/ModelParameter.h"
#include "platform/data/SceneBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "test_characters_fixture.h"

namespace {

// Puts characters through hits, rescues, side changes and model swaps, then reads back what each
// left in the flags, collider, agent, animator and events. Most cases start from two AI characters
// two units apart, built over one frame, with a log that collects the damage and caught
// broadcasts. Calls such as PlayerDead and ChangeSpeed act at once and are checked with no frame
// between, while the morph and the armed pose need simulated time to pass. The match result flags
// and the attack judge factory are static, so a case sets them before the call that reads them.
// The last cases build a player from JSON text to check its parameters.
struct EventLog {
    std::vector<HumanBase*> damaged;
    std::vector<std::pair<HumanBase*, HumanBase*>> caught;  // killer, victim

    void Damage(HumanBase* victim) { damaged.push_back(victim); }
    void Caught(HumanBase* killer, HumanBase* victim) { caught.emplace_back(killer, victim); }
    // Both listeners are registered with a pointer to this log, so it must stay alive and in place
    // while events can arrive. The fixture holds it as a member for that reason.
    void Listen() {
        EventCenter::AddListener<HumanBase*>(GameEvents::Damage, this, &EventLog::Damage);
        EventCenter::AddListener<HumanBase*, HumanBase*>(GameEvents::PlayerDead, this, &EventLog::Caught);
    }
};

// Yaw is counted from +z towards +x and the result has length 1: 0 gives (0, 0, 1) and 90 gives
// (1, 0, 0).
engine::Vector3 DirectionAtYaw(float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    return {std::sin(r), 0, std::cos(r)};
}

class CharacterTest : public CharacterWorld {
protected:
    void SetUp() override {
        victim = AddAI("Victim");
        killer = AddAI("Killer", {0, 0, 2});
        Step();  // models are built before the first frame
        // Listening begins after the setup frame, so whatever is broadcast while the characters
        // start up stays out of the counts.
        log.Listen();
    }
    HumanBase* victim = nullptr;
    HumanBase* killer = nullptr;
    EventLog log;
};

// The yaw is in degrees away from the victim's facing. The expected index is 1 for a catch from
// the front and 0 for one from behind.
struct CatchAngle {
    float killerYawFromFacing;
    float deadIndex;
};

class CatchAngleTest : public CharacterTest, public ::testing::WithParamInterface<CatchAngle> {};

TEST_P(CatchAngleTest, DeadIndexTellsFrontFromBehind) {
    Face(victim, {0, 0, 1});
    // The victim faces +z, so a world yaw equals the angle from its facing. At 60 degrees the
    // killer stands about (1.30, 0, 0.75) away from it.
    killer->transform().SetPosition(victim->Position() + DirectionAtYaw(GetParam().killerYawFromFacing) * 1.5f);
    victim->PlayerDead(killer);
    ASSERT_TRUE(victim->IsDead);
    EXPECT_FLOAT_EQ(AnimOf(victim)->GetFloat("DeadIndex"), GetParam().deadIndex);
    EXPECT_TRUE(AnimOf(victim)->GetBool("Dead"));
}

// The front sector reaches 60 degrees to either side, edge included: 60 and -60 still give 1,
// while 61 gives 0.
INSTANTIATE_TEST_SUITE_P(Angles, CatchAngleTest,
                         ::testing::Values(CatchAngle{0, 1}, CatchAngle{-45, 1}, CatchAngle{60, 1},
                                           CatchAngle{-60, 1}, CatchAngle{61, 0}, CatchAngle{90, 0},
                                           CatchAngle{180, 0}));

TEST_F(CharacterTest, CaughtSurvivorLeavesPlayAndBroadcastsOnce) {
    victim->PlayerDead(killer);
    EXPECT_TRUE(victim->IsDead);
    EXPECT_FALSE(victim->coll->enabled());
    ASSERT_EQ(log.caught.size(), 1u);
    EXPECT_EQ(log.caught[0].first, killer);
    EXPECT_EQ(log.caught[0].second, victim);
    // A hit on someone already caught is dropped, so the count of caught events stays at 1.
    victim->PlayerDead(killer);
    EXPECT_EQ(log.caught.size(), 1u);
    // Damage is broadcast for a hit that the victim survives. The hit that catches it sends
    // PlayerDead instead.
    EXPECT_TRUE(log.damaged.empty());
}

// The first hit takes health from 2 to 1, sends Damage and leaves the collider on. The second one
// catches the victim and sends PlayerDead.
TEST_F(CharacterTest, TwoHitPointsTakeTwoHits) {
    victim->p_Para.Human_Health = 2;
    victim->PlayerDead(killer);
    EXPECT_FALSE(victim->IsDead);
    EXPECT_EQ(victim->p_Para.Human_Health, 1);
    EXPECT_EQ(log.damaged, std::vector<HumanBase*>{victim});
    EXPECT_TRUE(log.caught.empty());
    EXPECT_TRUE(victim->coll->enabled());

    victim->PlayerDead(killer);
    EXPECT_TRUE(victim->IsDead);
    EXPECT_EQ(log.caught.size(), 1u);
}

TEST_F(CharacterTest, RescueDoesNotRestoreHitPoints) {
    victim->p_Para.Human_Health = 2;
    victim->PlayerDead(killer);
    victim->PlayerDead(killer);
    // A slowdown is put in force so that the rescue has something to undo: it must bring speedMul
    // back to 1.
    victim->SetSpeedMul(0.4f);
    victim->PlayerRebone();
    EXPECT_FALSE(victim->IsDead);
    EXPECT_TRUE(victim->coll->enabled());
    EXPECT_FLOAT_EQ(victim->speedMul, 1);
    EXPECT_FALSE(AnimOf(victim)->GetBool("Dead"));

    // The rescue gave back no health, so this single hit catches again. Had the 2 points been
    // restored, it would merely wound.
    victim->PlayerDead(killer);
    EXPECT_TRUE(victim->IsDead);
    EXPECT_EQ(log.caught.size(), 2u);
}

// Each value is one reason for a hit to be ignored: the match is won, the match is lost, the
// victim has escaped, or there is no killer.
enum class Blocker { MatchWon, MatchLost, Escaped, NoKiller };

class CatchIgnoredTest : public CharacterTest, public ::testing::WithParamInterface<Blocker> {};

TEST_P(CatchIgnoredTest, HasNoEffectAtAll) {
    HumanBase* by = killer;
    switch (GetParam()) {
        case Blocker::MatchWon: GameManager::isWin = true; break;
        case Blocker::MatchLost: GameManager::isDead = true; break;
        case Blocker::Escaped: victim->IsWin = true; break;
        case Blocker::NoKiller: by = nullptr; break;
    }
    // With two points and two hits, a hit that slipped through would show as lost health and a
    // Damage event, and two of them as a catch.
    victim->p_Para.Human_Health = 2;
    victim->PlayerDead(by);
    victim->PlayerDead(by);
    EXPECT_FALSE(victim->IsDead);
    EXPECT_EQ(victim->p_Para.Human_Health, 2);
    EXPECT_TRUE(log.damaged.empty());
    EXPECT_TRUE(log.caught.empty());
    EXPECT_TRUE(victim->coll->enabled());
    EXPECT_FALSE(AnimOf(victim)->GetBool("Dead"));
}

INSTANTIATE_TEST_SUITE_P(Blockers, CatchIgnoredTest,
                         ::testing::Values(Blocker::MatchWon, Blocker::MatchLost, Blocker::Escaped,
                                           Blocker::NoKiller));

TEST_F(CharacterTest, RescueIsIgnoredOnceTheResultIsLatched) {
    victim->PlayerDead(killer);
    // The flag is set after the catch, because a hit is ignored once the match is lost and there
    // would be nobody to rescue.
    GameManager::isDead = true;
    victim->PlayerRebone();
    EXPECT_TRUE(victim->IsDead);
}

TEST_F(CharacterTest, CaughtSurvivorLeavesTheKillersTargets) {
    Reveal(killer);
    // The victim is put on the list by hand, so the case does not depend on the killer noticing
    // it. The catch itself must take it off again.
    killer->targets.emplace_back(victim);
    victim->PlayerDead(killer);
    EXPECT_TRUE(killer->targets.empty());
}

TEST_F(CharacterWorld, CaughtPlayerClosesTouchAndRescueOpensIt) {
    PlayerControl* player = AddPlayer();
    HumanBase* killer = AddAI("Killer", {0, 0, 2});
    Step();
    player->PlayerDead(killer);
    EXPECT_FALSE(InputManager::OpenTouch);
    player->PlayerRebone();
    EXPECT_TRUE(InputManager::OpenTouch);
}

// A character pushes down the loose floor piece (tagged "Rigi", with a body) right under it,
// not one further off nor a fixed piece of floor.
TEST_F(CharacterWorld, ACharacterPushesTheLooseFloorPieceUnderItDown) {
    AddAI("Walker");
    auto piece = [this](const char* name, engine::Vector3 at, const char* tag, bool loose) {
        engine::GameObject* g = AddBlock(name, "Ground", at, {1, 0.2f, 1}, tag);
        // Gravity is off, so a loose piece that sinks was pushed and did not simply fall.
        if (loose) g->AddComponent<engine::Rigidbody>()->useGravity = false;
        return &g->transform();
    };
    engine::Transform* under = piece("Under", {0, -0.5f, 0}, "Rigi", true);
    engine::Transform* away = piece("Away", {4, -0.5f, 0}, "Rigi", true);
    engine::Transform* fixed = piece("Fixed", {-4, -0.5f, 0}, "Untagged", false);
    // A second character stands over the fixed piece. This shows that the piece stays put because
    // of what it is, and not for want of someone above it.
    AddAI("OnFixed", {-4, 0, 0});
    StepSeconds(0.5f);
    EXPECT_LT(under->position().y, -0.55f);
    EXPECT_NEAR(away->position().y, -0.5f, 1e-4f);
    EXPECT_NEAR(fixed->position().y, -0.5f, 1e-4f);
}

// The bonus is added to the base before the multiplier applies. With a base of 2.6, that is (2.6 +
// 1.5) * 0.4 = 1.64, then 1.04 once the bonus is taken back. The bonus is kept apart from p_Para,
// whose base speed must not move.
TEST_F(CharacterTest, SpeedBonusAndMultiplierCombine) {
    const float side = victim->p_Para.Human_BaseSpeed;
    const float bonus = 1.5f;
    victim->ChangeSpeed(bonus);
    victim->SetSpeedMul(0.4f);
    EXPECT_FLOAT_EQ(victim->agent->speed, (side + bonus) * 0.4f);
    victim->ChangeSpeed(-bonus);
    EXPECT_FLOAT_EQ(victim->agent->speed, side * 0.4f);
    EXPECT_FLOAT_EQ(victim->p_Para.Human_BaseSpeed, side);
}

// The base of 3 halved gives 1.5, and a bonus of 1 makes it (3 + 1) * 0.5 = 2. The survivor's base
// of 2.6 plays no part and stays as it was.
TEST_F(CharacterTest, KillerSpeedsUseTheKillersBaseSpeed) {
    killer->p_Para.Kill_BaseSpeed = 3;
    killer->ChangeToZombie();
    killer->SetSpeedMul(0.5f);
    EXPECT_FLOAT_EQ(killer->agent->speed, 1.5f);
    killer->ChangeSpeed(1);
    EXPECT_FLOAT_EQ(killer->agent->speed, 2);
    EXPECT_FLOAT_EQ(killer->p_Para.Human_BaseSpeed, 2.6f);
}

// ApplyParameter writes the plain base speed to the agent, so a slowdown set earlier no longer
// shows there.
TEST_F(CharacterTest, ApplyParameterIgnoresTheMultiplier) {
    victim->SetSpeedMul(0.4f);
    victim->ApplyParameter();
    EXPECT_FLOAT_EQ(victim->agent->speed, victim->p_Para.Human_BaseSpeed);
}

TEST_F(CharacterTest, BecomingTheKillerMorphsOnceAndAlwaysClosesWindows) {
    killer->ChangeToZombie();
    EXPECT_TRUE(killer->IsZombie());
    EXPECT_TRUE(killer->IsStop);
    EXPECT_FLOAT_EQ(killer->State, 1);
    EXPECT_TRUE(AnimOf(killer)->IsTriggerSet("Morph"));
    // The bit of value 8 in the area mask stands for the windows. Clearing it keeps the agent's
    // paths from leading through them.
    EXPECT_EQ(killer->agent->areaMask & 8, 0);

    StepSeconds(2.5f);
    EXPECT_FALSE(killer->IsStop);
    ASSERT_FALSE(AnimOf(killer)->IsTriggerSet("Morph"));
    // The mask is opened by hand so that the second call has something to close. It must clear the
    // bit again without repeating the morph or stopping the killer.
    killer->agent->areaMask = HumanBase::kSurvivorAreaMask;

    killer->ChangeToZombie();
    EXPECT_FALSE(AnimOf(killer)->IsTriggerSet("Morph"));
    EXPECT_FALSE(killer->IsStop);
    EXPECT_EQ(killer->agent->areaMask & 8, 0);
}

// Counts the calls to the side change hook, which tells a real change from a call that finds the
// character already on that side.
class CountingCharacter : public HumanBase {
public:
    int sideChanges = 0;
    void ChangeStateAction() override { ++sideChanges; }
};

TEST_F(CharacterWorld, BecomingASurvivorReopensWindowsAndReportsOnlyARealChange) {
    auto* h = AddCharacter<CountingCharacter>("AI");
    Step();
    // A mask of 7 lacks the window bit of value 8. ChangeToHuman must restore the full survivor
    // mask even though the character is a survivor already and no change is reported.
    h->agent->areaMask = 7;
    h->ChangeToHuman();
    EXPECT_EQ(h->agent->areaMask, HumanBase::kSurvivorAreaMask);
    EXPECT_EQ(h->sideChanges, 0);

    h->ChangeToZombie();
    h->ChangeToHuman();
    EXPECT_TRUE(h->IsHuman());
    // One report is for becoming the killer and one for coming back.
    EXPECT_EQ(h->sideChanges, 2);
    EXPECT_EQ(h->agent->areaMask, HumanBase::kSurvivorAreaMask);
}

// Make is static and has no object to write to, so the requested names go into a static list. The
// list outlives a test, which is why its users clear it first.
struct RecordingJudge : IPlayerAttackJudge {
    static inline std::vector<std::string> made;
    static std::unique_ptr<IPlayerAttackJudge> Make(std::string_view name, HumanBase&) {
        made.emplace_back(name);
        return std::make_unique<RecordingJudge>();
    }
};

TEST_F(CharacterTest, AttackJudgeIsReplacedAtOnceAndTheArmedPoseFollows) {
    RecordingJudge::made.clear();
    HumanBase::attackJudgeFactory = &RecordingJudge::Make;
    victim->ChangeAttackJudge("gun");
    EXPECT_NE(victim->attackJudge, nullptr);
    EXPECT_EQ(RecordingJudge::made, std::vector<std::string>{"gun"});
    // The judge is swapped within the call, but the pose value is still 0 here and reaches 1 after
    // a quarter of a second.
    EXPECT_FLOAT_EQ(AnimOf(victim)->GetFloat("AttackIndex"), 0);
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(AnimOf(victim)->GetFloat("AttackIndex"), 1);

    victim->ChangeAttackJudge("");
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(AnimOf(victim)->GetFloat("AttackIndex"), 0);
}

TEST_F(CharacterTest, ModelIsBuiltBeforeTheFirstFrameWithItsOwnMaterials) {
    auto* group = dynamic_cast<ModelsGroup*>(victim->modelsGroup);
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->Model);
    EXPECT_EQ(group->Model->transform().parent(), &victim->transform());
    ASSERT_NE(group->anim(), nullptr);
    EXPECT_TRUE(group->anim()->HasController());
    ASSERT_FALSE(group->mat().empty());
    // This changes the victim's materials alone. If both characters drew with one shared material,
    // the killer's alpha would move away from 1 as well.
    victim->animControl->SetMaterial(0);
    EXPECT_FLOAT_EQ(killer->modelsGroup->mat()[0]->GetColor("_BaseColor").a, 1) << "materials are not shared";
}

TEST_F(CharacterTest, OnlyTheChosenKillerChangesItsLookAndWeapon) {
    RecordingJudge::made.clear();
    HumanBase::attackJudgeFactory = &RecordingJudge::Make;
    // The old models are kept as plain pointers to compare addresses with. They must not be
    // dereferenced after the swap.
    const engine::GameObject* survivorModel = GroupOf(victim)->Model.Get();
    const engine::GameObject* oldKillerModel = GroupOf(killer)->Model.Get();
    GroupOf(killer)->index = 2;  // the hook killer of the catalogue
    GroupOf(killer)->lastIndex = -1;
    // The event goes out to all listeners with the chosen killer as its argument. The victim's
    // group has to ignore it, so its model stays and a single judge is made.
    EventCenter::Broadcast<HumanBase*>(GameEvents::ZombieShow, killer);
    EXPECT_EQ(GroupOf(victim)->Model.Get(), survivorModel);
    EXPECT_NE(GroupOf(killer)->Model.Get(), oldKillerModel);
    EXPECT_EQ(RecordingJudge::made, std::vector<std::string>{"hook"});
    Step();
    EXPECT_FALSE(killer->modelsGroup->mat().empty());
    ASSERT_NE(GroupOf(killer)->Parameter, nullptr);
    // The skins are told apart by enum order: killer skins have the value of SkinWithRole::Killer
    // or a higher one.
    EXPECT_GE(static_cast<int>(GroupOf(killer)->Parameter->modelName), static_cast<int>(SkinWithRole::Killer));
}

TEST(PlayerParameter, ResetZeroesEveryFieldAndCopyTakesThemAll) {
    Player_Parameter zero;
    zero.Reset();
    EXPECT_EQ(zero, (Player_Parameter{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Ten different values make a skipped or swapped field show up in the comparison. The target
    // starts at zero, so a field that was not copied would read 0.
    Player_Parameter other{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    zero.CopyValue(other);
    EXPECT_EQ(zero, other);
}

TEST_F(CharacterWorld, SceneGivesACharacterItsOwnParameters) {
    // The component types have to be registered before the text is built, or the builder could not
    // resolve "PlayerControl".
    RegisterMatchCharacterComponents();
    std::vector<engine::GameObject*> roots;
    const auto error = engine::data::BuildText(world, "level.json", R"({"objects": [
        {"name": "Player", "components": [
            {"type": "PlayerControl", "p_Para": {"Human_BaseSpeed": 3.5, "Human_Health": 2}}]}]})",
                                               0, nullptr, roots);
    ASSERT_FALSE(error) << error->ToString();
    auto* player = roots.at(0)->GetComponent<PlayerControl>();
    EXPECT_FLOAT_EQ(player->p_Para.Human_BaseSpeed, 3.5f);
    EXPECT_EQ(player->p_Para.Human_Health, 2);
    // Kill_BaseSpeed is absent from the text, so it keeps its default of 2.6.
    EXPECT_FLOAT_EQ(player->p_Para.Kill_BaseSpeed, 2.6f);
}

// Health is a whole number, so 1.5 must be refused and not cut down to 1. The message has to name
// both the field and the file, so that a level author can find the place.
TEST_F(CharacterWorld, BadParameterNamesTheField) {
    RegisterMatchCharacterComponents();
    std::vector<engine::GameObject*> roots;
    const auto error = engine::data::BuildText(world, "level.json", R"({"objects": [
        {"name": "Player", "components": [
            {"type": "PlayerControl", "p_Para": {"Human_Health": 1.5}}]}]})",
                                               0, nullptr, roots);
    ASSERT_TRUE(error);
    EXPECT_NE(error->ToString().find("Human_Health"), std::string::npos) << error->ToString();
    EXPECT_NE(error->ToString().find("level.json"), std::string::npos);
}

}  // namespace
