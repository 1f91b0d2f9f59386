// The AI, the vision cone and the scripted chase as level files give them.
#include "combat/RegisterAiAndCombatComponents.h"
#include "combat/vision/FieldOfView.h"
#include "match/ai/KillerMoveToTarget.h"
#include "platform/data/SceneBuilder.h"
#include "test_ai_fixture.h"

namespace {

// Each test hands a level as JSON text to Build, which either returns a load error or fills roots
// with the level's top objects in file order. Tests of a good level then pass roots to BringLive
// and look at the components; tests of a bad level stop at the error and check its message.
class AiDataTest : public AiWorld {
protected:
    void SetUp() override {
        // The factory is a static shared by every character, so a value left from before would let
        // the registration test pass without any registration. Clearing it first means that a set
        // pointer can only come from the call below.
        HumanBase::attackJudgeFactory = nullptr;
        RegisterAiAndCombatComponents();
    }
    // An empty result means success. The name "level.json" is only a label that error messages
    // repeat, since the text comes from the argument. Clearing roots keeps objects of an earlier
    // Build out of the index lookups.
    std::optional<engine::data::LoadError> Build(const char* text) {
        roots.clear();
        return engine::data::BuildText(world, "level.json", text, 0, nullptr, roots);
    }
    std::vector<engine::GameObject*> roots;
};

TEST_F(AiDataTest, RegistrationHandsOutTheJudges) { EXPECT_EQ(HumanBase::attackJudgeFactory, &MakeAttackJudge); }

TEST_F(AiDataTest, ALevelGivesTheAIItsTuningAndTheConeItsLayers) {
    const auto error = Build(R"({"objects": [
        {"name": "Killer", "components": [
            {"type": "AIControl", "p_Para": {"Kill_BaseSpeed": 3},
             "aiParameter": {"ZombieGiveUpChaseTime": [2, 4], "HumanTouchRange": 0.5}}],
         "children": [{"name": "VisualField", "components": [
            {"type": "FieldOfView", "viewAngle": 70, "hasPeripheralVision": true, "delayBetweenFOVUpdates": 0.25,
             "targetMask": ["Default"], "obstacleMask": ["Wall", "Window"]}]}]},
        {"name": "Prey", "components": [{"type": "AIControl"}]},
        {"name": "Script", "components": [
            {"type": "KillerMoveToTarget", "killer": "Killer", "target": "Prey", "mat": "Ground"}]}]})");
    // A failed load must end the test here, because roots.at below relies on all three objects
    // being present.
    ASSERT_FALSE(error) << error->ToString();
    world.BringLive(roots);
    auto* ai = roots.at(0)->GetComponent<AIControl>();
    EXPECT_FLOAT_EQ(ai->p_Para.Kill_BaseSpeed, 3);
    EXPECT_EQ(ai->aiParameter.ZombieGiveUpChaseTime, engine::Vector2(2, 4));
    EXPECT_FLOAT_EQ(ai->aiParameter.HumanTouchRange, 0.5f);
    EXPECT_FLOAT_EQ(ai->aiParameter.HumanOpenRange, 0.2f);  // unset fields keep their values

    // The cone sits on the child "VisualField", so a lookup on the killer object alone would not
    // find it.
    auto* fov = roots.at(0)->GetComponentInChildren<FieldOfView>();
    ASSERT_NE(fov, nullptr);
    EXPECT_FLOAT_EQ(fov->viewAngle, 70);
    // The expected masks are built from the same layer names as the JSON, so the test does not
    // depend on how layers are numbered.
    EXPECT_EQ(fov->targetMask, engine::MaskOf({"Default"}));
    EXPECT_EQ(fov->obstacleMask, engine::MaskOf({"Wall", "Window"}));

    auto* script = roots.at(2)->GetComponent<KillerMoveToTarget>();
    // The level gives object names, but the fields hold components: "Killer" must end up as the
    // very AIControl found on that object, not merely as one that looks alike.
    EXPECT_EQ(script->killer.Get(), ai);
    EXPECT_EQ(script->target.Get(), roots.at(1)->GetComponent<AIControl>());
}

TEST_F(AiDataTest, ABadTuningValueNamesTheField) {
    // The field is a pair of numbers, as [2, 4] in the test above, so the single number 3 has to
    // be refused.
    const auto error = Build(R"({"objects": [
        {"name": "Killer", "components": [{"type": "AIControl", "aiParameter": {"ZombieGiveUpChaseTime": 3}}]}]})");
    ASSERT_TRUE(error);
    // Only the field and file names are looked for, which leaves the wording of the message free
    // to change.
    EXPECT_NE(error->ToString().find("ZombieGiveUpChaseTime"), std::string::npos) << error->ToString();
    EXPECT_NE(error->ToString().find("level.json"), std::string::npos);
}

}  // namespace

namespace {
TEST_F(AiDataTest, AnAIWhoseDecisionFileIsBrokenStopsTheLoad) {
    const auto error = Build(R"({"objects": [
        {"name": "AI1", "components": [{"type": "AIControl", "decisionController": "animators/NoSuchDecisions"}]}]})");
    ASSERT_TRUE(error);
    // The whole text is compared here, because it must lead from the file through the object and
    // the component's index to the reason.
    EXPECT_EQ(error->ToString(),
              "level.json: object 'AI1': field 'components[0]': animators/NoSuchDecisions: no such animator file "
              "under the assets folder");
}
}  // namespace

namespace {
TEST_F(AiDataTest, TheConesRayCountsAreBoundedAtLoad) {
    // The entries cover values far too large for three different fields, and one negative value
    // for the lower bound.
    for (const char* field : {R"("meshResolution": 1e9)", R"("meshResolutionPeripheralVision": 2000000000)",
                              R"("edgeResolveIterations": 100000)", R"("meshResolution": -1)"}) {
        const auto error = Build((std::string(R"({"objects": [{"name": "Cone", "components": [{"type": "FieldOfView", )") +
                                  field + "}]}]}")
                                     .c_str());
        ASSERT_TRUE(error) << field;
        // The text is matched only up to the lower bound, so the upper limit can differ between
        // fields.
        EXPECT_NE(error->ToString().find("value out of range 0 to "), std::string::npos) << error->ToString();
    }
}
}  // namespace
