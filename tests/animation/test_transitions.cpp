// How the machine moves between states: each kind of condition, triggers, "Any" transitions,
// exit times, Play, and what unknown names do.
#include <functional>

#include "AnimationTestSupport.h"

using namespace engine;
using animtest::AnimatorFixture;
using animtest::Controller;

namespace {

// Builds small state machines from JSON, steps them by a fixed time and checks which state they
// land in. Each test gets its Animator from the fixture's Make. A parameter write moves nothing by
// itself: the next Advance reads it and takes the transition, so the checks on IsName follow a
// step. Play is the exception and changes state at once. Tests that care about entering and
// leaving add behaviours that write to a journal, and the time tests go through world.Step, where
// the time scale and the enabled flag come in.
constexpr float kStep = 0.125f;  // exact in binary, so normalized times add up exactly

// The condition text lands inside the JSON array, so a caller may pass several conditions
// separated by commas. There is no transition back from B, so a machine that has moved stays there
// for the checks. "held" defaults to true so that an IfNot condition can start out false without a
// setter call.
std::string TwoStates(const std::string& condition) {
    return R"({
      "parameters": [ {"name": "flag", "type": "bool"}, {"name": "held", "type": "bool", "default": true},
                      {"name": "level", "type": "float"}, {"name": "count", "type": "int"},
                      {"name": "go", "type": "trigger"} ],
      "states": [ {"name": "A"}, {"name": "B"} ],
      "transitions": [ {"from": "A", "to": "B", "conditions": [ )" +
           condition + R"( ]} ]
    })";
}

// One row of the table below. The condition is pasted into TwoStates, and both functions act on
// the resulting machine while it is still in A.
struct ConditionCase {
    const char* name;
    const char* condition;
    // Called twice on the same machine, so repeating it must leave the same values.
    std::function<void(Animator&)> holdBack;  // the condition is false, on its boundary if it has one
    std::function<void(Animator&)> release;   // the condition becomes true
};

// The numeric rows pin down that Greater and Less are strict: with threshold 2, an int of 2
// satisfies neither, 3 satisfies Greater and 1 satisfies Less. Rows with an empty holdBack rely on
// the parameter's starting value, for example count at 0 for NotEqual 0.
const ConditionCase kConditionCases[] = {
    {"bool If", R"({"parameter": "flag", "mode": "If"})", [](Animator& a) { a.SetBool("flag", false); },
     [](Animator& a) { a.SetBool("flag", true); }},
    {"bool IfNot", R"({"parameter": "held", "mode": "IfNot"})", [](Animator&) {},
     [](Animator& a) { a.SetBool("held", false); }},
    {"float Greater", R"({"parameter": "level", "mode": "Greater", "threshold": 0.5})",
     [](Animator& a) { a.SetFloat("level", 0.5f); }, [](Animator& a) { a.SetFloat("level", 0.51f); }},
    {"float Less", R"({"parameter": "level", "mode": "Less", "threshold": -0.5})",
     [](Animator& a) { a.SetFloat("level", -0.5f); }, [](Animator& a) { a.SetFloat("level", -0.6f); }},
    {"int Greater", R"({"parameter": "count", "mode": "Greater", "threshold": 2})",
     [](Animator& a) { a.SetInteger("count", 2); }, [](Animator& a) { a.SetInteger("count", 3); }},
    {"int Less", R"({"parameter": "count", "mode": "Less", "threshold": 2})",
     [](Animator& a) { a.SetInteger("count", 2); }, [](Animator& a) { a.SetInteger("count", 1); }},
    {"int Equals", R"({"parameter": "count", "mode": "Equals", "threshold": 2})",
     [](Animator& a) { a.SetInteger("count", 3); }, [](Animator& a) { a.SetInteger("count", 2); }},
    {"int NotEqual", R"({"parameter": "count", "mode": "NotEqual", "threshold": 0})",
     [](Animator&) {}, [](Animator& a) { a.SetInteger("count", -4); }},
    {"trigger If", R"({"parameter": "go", "mode": "If"})", [](Animator&) {},
     [](Animator& a) { a.SetTrigger("go"); }},
    {"trigger IfNot", R"({"parameter": "go", "mode": "IfNot"})", [](Animator& a) { a.SetTrigger("go"); },
     [](Animator& a) { a.ResetTrigger("go"); }},
    // The other ways in: by id, and by a name whose index is kept.
    {"float Greater by id", R"({"parameter": "level", "mode": "Greater", "threshold": 0.5})",
     [](Animator& a) { a.SetFloat(a.ParameterId("level"), 0.5f); },
     [](Animator& a) { a.SetFloat(a.ParameterId("level"), 0.75f); }},
    {"bool If by kept name", R"({"parameter": "flag", "mode": "If"})",
     [](Animator& a) {
         // The name object is local to the call, so no index found for another machine can be
         // carried into this one.
         ParameterName flag{"flag"};
         a.SetBool(flag, false);
     },
     [](Animator& a) {
         // A second name object, apart from the one in holdBack, must reach the same parameter.
         ParameterName flag{"flag"};
         a.SetBool(flag, true);
     }},
};

}  // namespace

// The steps held back also stand still long enough for the machine to stop looking at the
// transitions until a parameter changes: the change must still be seen at the next step.
TEST_F(AnimatorFixture, EachConditionKindMovesOnlyWhenItHolds) {
    // A passing row ends in B, which has no way out, so the next row needs the machine that Make
    // builds from its own condition.
    for (const ConditionCase& c : kConditionCases) {
        SCOPED_TRACE(c.name);
        Animator& a = Make(TwoStates(c.condition));
        c.holdBack(a);
        a.Advance(kStep);
        a.Advance(kStep);
        c.holdBack(a);  // the same values again change nothing
        a.Advance(kStep);
        EXPECT_TRUE(a.IsName("A"));
        c.release(a);
        // Exactly one step: a change noticed a step late would fail here.
        a.Advance(kStep);
        EXPECT_TRUE(a.IsName("B"));
        // Zero although the step lasted 0.125 s: the step that takes a transition gives none of
        // its time to the new state.
        EXPECT_EQ(a.normalizedTime(), 0) << "a new state starts at its beginning";
    }
}

TEST_F(AnimatorFixture, AllConditionsOfATransitionMustHold) {
    Animator& a = Make(TwoStates(R"({"parameter": "flag", "mode": "If"},
                                   {"parameter": "count", "mode": "Equals", "threshold": 1})"));
    a.SetBool("flag", true);
    // count is still 0, so one of the two conditions holds and the transition must not be taken.
    a.Advance(kStep);
    EXPECT_TRUE(a.IsName("A"));
    a.SetInteger("count", 1);
    a.Advance(kStep);
    EXPECT_TRUE(a.IsName("B"));
}

// ---- triggers ----

namespace {
// Both directions use the same trigger, and only the way from A to B also needs "ready". A trigger
// left set after the first move would therefore carry the machine straight back.
const char* kPingPong = R"({
  "parameters": [ {"name": "go", "type": "trigger"}, {"name": "ready", "type": "bool"} ],
  "states": [ {"name": "A"}, {"name": "B"} ],
  "transitions": [
    {"from": "A", "to": "B", "conditions": [ {"parameter": "go", "mode": "If"}, {"parameter": "ready", "mode": "If"} ]},
    {"from": "B", "to": "A", "conditions": [ {"parameter": "go", "mode": "If"} ]} ]
})";
}  // namespace

TEST_F(AnimatorFixture, ATriggerIsConsumedByTheOneTransitionThatUsesIt) {
    Animator& a = Make(kPingPong);
    a.SetBool("ready", true);
    a.SetTrigger("go");
    // One step is enough on a new machine: it enters the default state A and takes the transition
    // to B in the same step.
    a.Advance(kStep);
    EXPECT_TRUE(a.IsName("B"));
    EXPECT_FALSE(a.IsTriggerSet("go"));
    // B to A asks for nothing but "go", so this step would return to A if the trigger were still
    // set.
    a.Advance(kStep);
    EXPECT_TRUE(a.IsName("B")) << "one SetTrigger must move the machine once, not back and forth";
    a.SetTrigger("go");
    a.Advance(kStep);
    EXPECT_TRUE(a.IsName("A"));
}

TEST_F(AnimatorFixture, ATriggerWaitsUntilATransitionCanUseIt) {
    Animator& a = Make(kPingPong);
    a.SetTrigger("go");
    // "go" holds and "ready" does not, so A to B fails at each of these steps.
    for (int i = 0; i < 5; ++i) a.Advance(kStep);
    EXPECT_TRUE(a.IsName("A"));
    EXPECT_TRUE(a.IsTriggerSet("go")) << "a failed transition must not consume the trigger";
    a.SetBool("ready", true);
    a.Advance(kStep);
    EXPECT_TRUE(a.IsName("B"));
}

TEST_F(AnimatorFixture, ResetTriggerWithdrawsIt) {
    Animator& a = Make(kPingPong);
    a.SetTrigger("go");
    a.ResetTrigger("go");
    // With "ready" true the withdrawn trigger is the one thing missing, so staying in A can only
    // come from the reset.
    a.SetBool("ready", true);
    a.Advance(kStep);
    EXPECT_TRUE(a.IsName("A"));
}

// ---- "Any" transitions ----

namespace {
// "Dead" names both a parameter and a state. Any to Dead leaves canTransitionToSelf out while Any
// to Hit sets it. Idle to Run is listed ahead of the Any transitions, so the order in the list
// cannot explain an Any transition winning.
const char* kAnyToDead = R"({
  "parameters": [ {"name": "walk", "type": "bool"}, {"name": "Dead", "type": "bool"}, {"name": "hit", "type": "trigger"} ],
  "states": [ {"name": "Idle"}, {"name": "Run"}, {"name": "Dead"}, {"name": "Hit", "loop": false} ],
  "transitions": [
    {"from": "Idle", "to": "Run", "conditions": [ {"parameter": "walk", "mode": "If"} ]},
    {"from": "Any", "to": "Dead", "conditions": [ {"parameter": "Dead", "mode": "If"} ]},
    {"from": "Any", "to": "Hit", "canTransitionToSelf": true, "conditions": [ {"parameter": "hit", "mode": "If"} ]},
    {"from": "Dead", "to": "Idle", "conditions": [ {"parameter": "Dead", "mode": "IfNot"} ]} ]
})";
}  // namespace

TEST_F(AnimatorFixture, AnyTransitionsLeaveEveryStateAndComeFirst) {
    Animator& a = Make(kAnyToDead);
    // Enters Idle first, so that the next step has to choose between Idle's own transition and the
    // Any transition.
    a.Advance(kStep);
    a.SetBool("walk", true);
    a.SetBool("Dead", true);
    a.Advance(kStep);
    EXPECT_TRUE(a.IsName("Dead")) << "an Any transition wins over the state's own, wherever it is listed";

    a.SetBool("Dead", false);
    a.SetBool("walk", false);
    // Dead to Idle is taken here, and the next step takes Idle to Run. The second round then
    // starts from another state than the first.
    a.Advance(kStep);
    a.SetBool("walk", true);
    a.Advance(kStep);
    // An assert, because the check after it says nothing about leaving Run unless the machine is
    // in Run.
    ASSERT_TRUE(a.IsName("Run"));
    a.SetBool("Dead", true);
    a.Advance(kStep);
    EXPECT_TRUE(a.IsName("Dead"));
}

TEST_F(AnimatorFixture, AnyTransitionsReenterTheCurrentStateOnlyWhenAllowed) {
    std::vector<std::string> journal;
    Animator& a = Make(kAnyToDead);
    a.AddBehaviour<animtest::JournalBehaviour>("Dead", journal);
    a.AddBehaviour<animtest::JournalBehaviour>("Hit", journal);
    a.SetBool("Dead", true);
    for (int i = 0; i < 4; ++i) a.Advance(kStep);
    // The first step enters Dead. The other three find the condition still true with the machine
    // already there, and must not enter again.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "enter Dead"), 1)
        << "a bool that stays true must not restart the state every frame";

    a.SetTrigger("hit");
    a.Advance(kStep);
    a.Advance(kStep);
    a.SetTrigger("hit");
    a.Advance(kStep);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "enter Hit"), 2);
    EXPECT_EQ(a.normalizedTime(), 0);
}

// ---- exit time ----

TEST_F(AnimatorFixture, ExitTimeOfAStateThatDoesNotLoopWaitsForTheEnd) {
    Animator& a = Make(R"({
      "states": [ {"name": "Attack", "length": 0.5, "loop": false}, {"name": "Idle"} ],
      "transitions": [ {"from": "Attack", "to": "Idle", "exitTime": 1} ]
    })");
    // Each step is 0.125 / 0.5 = 0.25 of the state, so three steps reach 0.75 and the fourth
    // reaches exactly 1, the exit time. The transition has no conditions, so time alone opens it.
    for (int i = 0; i < 3; ++i) a.Advance(kStep);
    EXPECT_TRUE(a.IsName("Attack")) << "0.375 s of a 0.5 s state";
    a.Advance(kStep);
    EXPECT_TRUE(a.IsName("Idle"));
}

TEST_F(AnimatorFixture, ExitTimeOfAStateThatDoesNotLoopStaysOpenOnceReached) {
    Animator& a = Make(R"({
      "parameters": [ {"name": "ok", "type": "bool"} ],
      "states": [ {"name": "Jump", "loop": false}, {"name": "Land"} ],
      "transitions": [ {"from": "Jump", "to": "Land", "exitTime": 0.5, "conditions": [ {"parameter": "ok", "mode": "If"} ]} ]
    })");
    // A state without a length lasts one second, so twelve steps make 1.5 s, well past both the
    // exit time and the end.
    for (int i = 0; i < 12; ++i) a.Advance(kStep);
    EXPECT_TRUE(a.IsName("Jump"));
    a.SetBool("ok", true);
    a.Advance(kStep);
    EXPECT_TRUE(a.IsName("Land"));
}

TEST_F(AnimatorFixture, ExitTimeOfALoopingStateComesRoundOncePerLoop) {
    Animator& a = Make(R"({
      "parameters": [ {"name": "ok", "type": "bool"} ],
      "states": [ {"name": "Walk", "length": 1, "loop": true}, {"name": "Stop"} ],
      "transitions": [ {"from": "Walk", "to": "Stop", "exitTime": 0.5, "conditions": [ {"parameter": "ok", "mode": "If"} ]} ]
    })");
    for (int i = 0; i < 6; ++i) a.Advance(kStep);  // 0.75: past this loop's exit point
    // The condition turns true a quarter of a loop after the exit point. If reaching the point
    // once were enough, as in a state that does not loop, the next step would already leave Walk.
    a.SetBool("ok", true);
    for (int i = 0; i < 5; ++i) a.Advance(kStep);  // 1.375
    EXPECT_TRUE(a.IsName("Walk")) << "must wait for the exit point of the next loop";
    a.Advance(kStep);  // 1.5
    EXPECT_TRUE(a.IsName("Stop"));
}

// ---- Play ----

TEST_F(AnimatorFixture, PlayEntersAStateAndRestartsItOnlyWhenATimeIsGiven) {
    std::vector<std::string> journal;
    Animator& a = Make(kAnyToDead);
    a.AddBehaviour<animtest::JournalBehaviour>("Idle", journal);
    a.AddBehaviour<animtest::JournalBehaviour>("Run", journal);
    a.Play("Run");
    EXPECT_TRUE(a.IsName("Run")) << "Play before the first step replaces the default state";
    a.Advance(kStep);
    a.Play("Run");
    EXPECT_EQ(a.normalizedTime(), kStep) << "playing the current state again changes nothing";
    a.Play("Run", 0.5f);
    EXPECT_EQ(a.normalizedTime(), 0.5f);
    a.Play("Idle");
    // No Idle entry at the front: the default state was never entered. The single update comes
    // from the single Advance, the exit and enter after it from Play with a time, and the last
    // pair from Play("Idle"), which needs no step. The repeated Play("Run") without a time leaves
    // no trace.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Run", "update Run", "exit Run", "enter Run", "exit Run",
                                                 "enter Idle"}));
}

// ---- unknown names ----

TEST_F(AnimatorFixture, UnknownNamesAreLoggedOnceAndIgnored) {
    animtest::LogCapture log;
    Animator& a = Make(kAnyToDead);
    // Three rounds of the same four mistakes, so that a line written on each call would show up as
    // a count of 3.
    for (int i = 0; i < 3; ++i) {
        a.SetBool("Nope", true);
        a.SetFloat("Dead", 1);
        a.SetTrigger("walk");
        a.Play("Nowhere");
    }
    // Reading an unknown name gives false and, by the count below, adds no second line.
    EXPECT_FALSE(a.GetBool("Nope"));
    EXPECT_EQ(log.CountContaining("'Nope'"), 1);
    EXPECT_EQ(log.CountContaining("'Dead' is a bool parameter, not a float"), 1);
    EXPECT_EQ(log.CountContaining("'walk' is a bool parameter, not a trigger"), 1);
    EXPECT_EQ(log.CountContaining("no state 'Nowhere'"), 1);
    EXPECT_EQ(log.CountContaining("Hero"), 4) << "each line names the object";
    EXPECT_FALSE(a.GetBool("Dead")) << "a mistyped set must not write another kind's value";
}

TEST_F(AnimatorFixture, ParameterIdsDriveTheSameValues) {
    Animator& a = Make(kAnyToDead);
    const int dead = a.ParameterId("Dead");
    // An unknown name has the id -1.
    EXPECT_EQ(a.ParameterId("Nope"), -1);
    a.SetBool(dead, true);
    // Written by id and read by name: both reach one value.
    EXPECT_TRUE(a.GetBool("Dead"));
    a.Advance(kStep);
    EXPECT_TRUE(a.IsName("Dead"));
}

TEST_F(AnimatorFixture, ANewControllerStartsOverFromItsDefaults) {
    Animator& a = Make(kAnyToDead);
    a.SetBool("Dead", true);
    a.Advance(kStep);
    // The same JSON again still counts as a new controller, so the state and the parameter values
    // are dropped.
    a.SetController(Controller(kAnyToDead));
    // -1 means no current state. The default state is entered by the next step, not by
    // SetController.
    EXPECT_EQ(a.currentState(), -1);
    EXPECT_FALSE(a.GetBool("Dead"));
    a.Advance(kStep);
    EXPECT_TRUE(a.IsName("Idle"));
}

// ---- time ----

TEST_F(AnimatorFixture, FrameTimeIsScaledByTimeScaleSpeedAndStateSpeed) {
    Animator& a = Make(R"({ "states": [ {"name": "A", "length": 2, "speed": 2} ] })");
    a.speed = 0.5f;
    a.SetTimeScale(3);
    world.Step(0.125f);  // the first frame starts the component, then updates it
    // Worked out: 0.125 * 3 = 0.375 s of scaled time, times speeds 0.5 and 2 gives 0.375 s again,
    // and divided by the length of 2 that is 0.1875.
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.125f * 3 * 0.5f * 2 / 2);

    float matchSpeed = 0;
    // The source takes the place of the fixed scale of 3. It reads the variable by reference each
    // frame, so assigning matchSpeed is enough to change the rate.
    a.SetTimeScaleSource([&matchSpeed] { return matchSpeed; });
    world.Step(0.125f);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.1875f) << "a frozen match freezes its machines";
    matchSpeed = 1;
    world.Step(0.125f);
    // 0.125 * 1 * 0.5 * 2 / 2 adds 0.0625 to 0.1875. With the old scale of 3 still applied the sum
    // would be 0.375.
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.25f);
}

TEST_F(AnimatorFixture, ADisabledAnimatorStandsStill) {
    Animator& a = Make(R"({ "states": [ {"name": "A"} ] })");
    world.Step(0.125f);
    a.SetEnabled(false);
    // This frame passes while the component is disabled, so the time stays at the first frame's
    // 0.125.
    world.Step(0.125f);
    EXPECT_EQ(a.normalizedTime(), 0.125f);
}
