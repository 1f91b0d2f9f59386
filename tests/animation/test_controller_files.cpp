// Controller files: what a bad one reports, how a good one is read, and the controllers the
// game ships with (their parameters are the contract with the character and AI code).
#include <algorithm>

#include "AnimationTestSupport.h"
#include "platform/animation/AnimationComponents.h"
#include "platform/data/SceneBuilder.h"

using namespace engine;
using namespace engine::animation;

namespace {

// One case of the table below: `text` is parsed as the content of "bad.json", and `name` only
// labels the case in the test output.
struct BadFile {
    const char* name;
    const char* text;
    const char* expected;  // the whole message, file and place included
};

const BadFile kBadFiles[] = {
    {"not JSON", "{\n  \"states\": [\n    {\"name\" \"Run\"}]}",
     "bad.json: is not valid JSON: parse error at line 3, column 17: syntax error while parsing object separator - "
     "unexpected string literal; expected ':'"},
    {"control bytes in a name", "{\"states\": [{\"name\": \"Run\\u001b[2J\", \"length\": 0}]}",
     "bad.json: state 'Run\\x1b[2J': field 'length': must be a number above 0, got the number 0"},
    {"number out of range", R"({"states": [{"name": "Run", "length": 1e400}]})",
     "bad.json: is not valid JSON: number overflow parsing '1e400'"},
    {"misspelt top-level key", R"({"states": [{"name": "A"}], "transition": []})",
     "bad.json: field 'transition': is not a known field"},
    {"no states", R"({"parameters": []})", "bad.json: field 'states': is missing: a controller needs at least one state"},
    {"state without a name", R"({"states": [{"length": 1}]})", "bad.json: states[0]: field 'name': must be a non-empty string"},
    {"length of zero", R"({"states": [{"name": "Run", "length": 0}]})",
     "bad.json: state 'Run': field 'length': must be a number above 0, got the number 0"},
    {"negative speed", R"({"states": [{"name": "Run", "speed": -1}]})",
     "bad.json: state 'Run': field 'speed': must be a number of at least 0, got the number -1"},
    {"loop as text", R"({"states": [{"name": "Run", "loop": "yes"}]})",
     "bad.json: state 'Run': field 'loop': must be a boolean, got the string \"yes\""},
    {"unknown motion", R"({"states": [{"name": "Dead", "motion": "fall"}]})",
     "bad.json: state 'Dead': field 'motion': must be one of \"none\", \"bob\", \"swing\", \"spin\", \"hop\", \"lie\", "
     "got the string \"fall\""},
    {"event past the end", R"({"states": [{"name": "Run", "events": [{"name": "Step", "time": 1.5}]}]})",
     "bad.json: state 'Run': field 'events[0].time': must be a normalized time from 0 to 1, got the number 1.5"},
    {"two states of one name", R"({"states": [{"name": "A"}, {"name": "A"}]})",
     "bad.json: state 'A': field 'name': is used by another state"},
    {"a state called Any", R"({"states": [{"name": "Any"}]})",
     "bad.json: state 'Any': field 'name': \"Any\" is reserved for transitions from any state"},
    {"unknown parameter type", R"({"parameters": [{"name": "Speed", "type": "double"}], "states": [{"name": "A"}]})",
     "bad.json: parameter 'Speed': field 'type': must be one of \"bool\", \"float\", \"int\", \"trigger\", got the "
     "string \"double\""},
    {"default of the wrong type", R"({"parameters": [{"name": "n", "type": "int", "default": 1.5}], "states": [{"name": "A"}]})",
     "bad.json: parameter 'n': field 'default': must be an integer, got the number 1.5"},
    {"defaultState naming nothing", R"({"states": [{"name": "A"}], "defaultState": "B"})",
     "bad.json: field 'defaultState': must name a state, got the string \"B\""},
    {"transition to nowhere", R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
     "bad.json: transitions[0] (A -> B): field 'to': names no state"},
    {"transition on an unknown parameter",
     R"({"states": [{"name": "A"}, {"name": "B"}],
         "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Dead", "mode": "If"}]}]})",
     "bad.json: transitions[0] (A -> B): field 'conditions[0].parameter': must name a parameter, got the string \"Dead\""},
    {"mode that does not fit the parameter",
     R"({"parameters": [{"name": "velocity", "type": "float"}], "states": [{"name": "A"}, {"name": "B"}],
         "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "velocity", "mode": "Equals", "threshold": 1}]}]})",
     "bad.json: transitions[0] (A -> B): field 'conditions[0].mode': \"Equals\" does not apply to the float parameter "
     "'velocity'"},
    {"comparison without threshold",
     R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "A"}, {"name": "B"}],
         "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "n", "mode": "Greater"}]}]})",
     "bad.json: transitions[0] (A -> B): field 'conditions[0].threshold': must be a number"},
    {"transition that would fire every frame",
     R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})",
     "bad.json: transitions[0] (A -> B): field 'conditions': a transition needs conditions or an exit time"},
    {"self transitions outside Any",
     R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "exitTime": 1, "canTransitionToSelf": true}]})",
     "bad.json: transitions[0] (A -> A): field 'canTransitionToSelf': only applies to transitions from \"Any\""},
};

}  // namespace

TEST(ControllerFile, BadFilesNameTheFileThePlaceAndTheField) {
    for (const BadFile& bad : kBadFiles) {
        // Adds the case's name to a failure, since all cases fail on the same two lines.
        SCOPED_TRACE(bad.name);
        ControllerLoad load = ParseController("bad.json", bad.text);
        // EXPECT rather than ASSERT, so one run reports every case that differs instead of
        // stopping at the first.
        EXPECT_FALSE(load);
        EXPECT_EQ(load.error.ToString(), bad.expected);
    }
}

TEST(ControllerFile, AListPastItsBoundIsRefused) {
    std::string states;
    // Builds {"name": "S0"},{"name": "S1"} and so on, with a comma before each entry but the
    // first. The names differ, so the duplicate-name check cannot be what refuses the list; only
    // its length of 5000, above the bound of 4096, is wrong.
    for (int i = 0; i < 5000; ++i) states += (i ? "," : "") + std::string(R"({"name": "S)") + std::to_string(i) + "\"}";
    ControllerLoad load = ParseController("bad.json", R"({"states": [)" + states + "]}");
    ASSERT_FALSE(load);
    EXPECT_EQ(load.error.ToString(), "bad.json: field 'states': holds 5000 entries; at most 4096");
}

TEST(ControllerFile, AMissingFileSaysSo) {
    ControllerLoad load = LoadController("animators/NoSuchController");
    ASSERT_FALSE(load);
    // The message repeats the path just as the caller gave it, without a file extension.
    EXPECT_EQ(load.error.ToString(), "animators/NoSuchController: no such animator file under the assets folder");
}

TEST(ControllerFile, ReadsDefaultsAndPutsAnyTransitionsFirst) {
    // The transition from "Any" is written second on purpose, so finding it at index 0 afterwards
    // proves that the parser moved it. "Idle" gives nothing but its name, which leaves its other
    // fields to the defaults.
    ControllerLoad load = ParseController("ok.json", R"({
      "parameters": [ {"name": "hp", "type": "int", "default": 3}, {"name": "Dead", "type": "bool"} ],
      "states": [ {"name": "Idle"}, {"name": "Dead", "length": 2, "loop": false, "motion": "lie"} ],
      "transitions": [ {"from": "Dead", "to": "Idle", "conditions": [ {"parameter": "Dead", "mode": "IfNot"} ]},
                       {"from": "Any", "to": "Dead", "conditions": [ {"parameter": "Dead", "mode": "If"} ]} ]
    })");
    ASSERT_TRUE(load) << load.error.ToString();
    const AnimatorController& c = *load.controller;
    EXPECT_EQ(c.defaultState, 0) << "without defaultState the first state is the default";
    EXPECT_EQ(c.parameters[0].defaultInt, 3);
    // Idle states neither length nor loop, so 1 and true are the parser's own defaults.
    EXPECT_EQ(c.states[0].length, 1);
    EXPECT_TRUE(c.states[0].loop);
    EXPECT_EQ(c.states[1].motion, PoseMotion::Lie);
    // Must stop the test on failure, because the next line indexes the list.
    ASSERT_EQ(c.transitions.size(), 2u);
    EXPECT_EQ(c.transitions[0].from, kAnyState);
}

TEST(ControllerFile, LoadsAreSharedByPath) {
    ControllerLoad first = LoadController("animators/Character");
    ControllerLoad second = LoadController("animators/Character");
    ASSERT_TRUE(first) << first.error.ToString();
    // The second load of a path has to hand back the very controller of the first. Checking only
    // the first load for success is enough, as a failed second one could not compare equal to it.
    EXPECT_EQ(first.controller, second.controller);
}

// ---- the shipped controllers ----

namespace {
struct ExpectedParameter {
    const char* name;
    ParameterType type;
};

// Checks that the listed parameters are there with the right type; extra ones in the controller
// pass. A missing name ends this helper at once, so the entries after it go unchecked in that run.
void ExpectParameters(const AnimatorController& c, std::initializer_list<ExpectedParameter> expected) {
    for (const ExpectedParameter& p : expected) {
        const int id = c.FindParameter(p.name);
        // A negative id means the name was not found. This has to stop here, since the cast below
        // would turn -1 into a huge index.
        ASSERT_GE(id, 0) << "missing parameter " << p.name;
        EXPECT_EQ(c.parameters[static_cast<std::size_t>(id)].type, p.type) << p.name;
    }
}
}  // namespace

TEST(ShippedControllers, CharacterHasEveryParameterTheGameDrives) {
    ControllerLoad load = LoadController("animators/Character");
    ASSERT_TRUE(load) << load.error.ToString();
    using enum ParameterType;
    // Both the name and the type are part of the contract: renaming "velocity" or turning "Dead"
    // into a trigger in the controller file fails here.
    ExpectParameters(*load.controller,
                     {{"velocity", Float},    {"State", Float},       {"Dead", Bool},        {"DeadIndex", Float},
                      {"Morph", Trigger},     {"JumpForWall", Trigger}, {"AttackIndex", Float}, {"Attack", Trigger},
                      {"IsClean", Bool},      {"Help", Bool},         {"Dance", Trigger},    {"DanceIndex", Float},
                      {"EnterTrap", Trigger}, {"ExitTrap", Trigger},  {"UnlockTrap", Trigger}, {"ChargeStatus", Bool},
                      {"ExitMotion", Bool},   {"LaunchSkill", Trigger}, {"Mirror", Bool}});
}

TEST(ShippedControllers, AIDecisionStatesFollowTheirParameters) {
    ControllerLoad load = LoadController("animators/AIDecision");
    ASSERT_TRUE(load) << load.error.ToString();
    World world;
    Animator* a = world.CreateObject("Ai")->AddComponent<Animator>();
    a->SetController(load.controller);
    // No parameter has been set yet, so this step shows where the controller settles by itself.
    a->Advance(0.1f);
    EXPECT_TRUE(a->IsName("stroll"));
    // One move of the walk below: set one or two parameters, advance once, expect `state`. When
    // `second` is null, `secondValue` is ignored.
    struct Step {
        const char* why;
        const char* first;
        bool firstValue;
        const char* second;  // may be null
        bool secondValue;
        const char* state;
    };
    // The order matters, because all steps drive the same animator and each starts from the state
    // the one before left. The second, for instance, needs "touch" to be current: it clears Touch
    // and sets Escape together, and a single advance must end in "escape" rather than in "stroll".
    const Step steps[] = {
        {"decides to press a switch", "Touch", true, nullptr, false, "touch"},
        {"seen on the way: touch hands over to escape", "Touch", false, "Escape", true, "escape"},
        {"calms down", "Escape", false, nullptr, false, "stroll"},
        {"heads for the exit", "Open", true, nullptr, false, "open"},
        {"seen at the door: open hands over to escape", "Open", false, "Escape", true, "escape"},
        {"calms down again", "Escape", false, nullptr, false, "stroll"},
        {"as killer, sees someone", "Chase", true, nullptr, false, "chase"},
        {"gives up the chase", "Chase", false, nullptr, false, "stroll"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.why);
        a->SetBool(s.first, s.firstValue);
        // Both values are set before the advance, so the controller sees them change in the same
        // step.
        if (s.second) a->SetBool(s.second, s.secondValue);
        a->Advance(0.1f);
        EXPECT_TRUE(a->IsName(s.state)) << "in " << a->currentStateName();
    }
}

TEST(ShippedControllers, CharacterReactsToTheGameParameters) {
    ControllerLoad load = LoadController("animators/Character");
    ASSERT_TRUE(load) << load.error.ToString();
    World world;
    Animator* a = world.CreateObject("Hero")->AddComponent<Animator>();
    a->SetController(load.controller);
    a->Advance(0.1f);
    EXPECT_TRUE(a->IsName("Idle"));
    a->SetFloat("velocity", 0.8f);
    a->Advance(0.1f);
    EXPECT_TRUE(a->IsName("Run"));
    a->SetTrigger("Attack");
    a->Advance(0.1f);
    EXPECT_TRUE(a->IsName("Attack"));
    // Four steps of 0.1 s cover the 0.4 s of the swing. No parameter is touched meanwhile, so the
    // state has to end on its own time.
    for (int i = 0; i < 4; ++i) a->Advance(0.1f);
    EXPECT_FALSE(a->IsName("Attack")) << "the swing ends by itself";
    // Dead and Attack are raised together, so both ask for a transition in the same step and Dead
    // has to win. The second advance checks that the Attack trigger does not pull the body out of
    // Dead afterwards.
    a->SetBool("Dead", true);
    a->SetTrigger("Attack");
    a->Advance(0.1f);
    a->Advance(0.1f);
    EXPECT_TRUE(a->IsName("Dead")) << "a caught body does not swing";
    a->SetBool("Dead", false);
    // The Attack raised while dead may still be pending; dropping it keeps a late swing from
    // getting in the way of the dance below.
    a->ResetTrigger("Attack");
    a->Advance(0.1f);
    // The index is set before the trigger so that both are in place when the advance picks the
    // state; 1 leads to "Win".
    a->SetFloat("DanceIndex", 1);
    a->SetTrigger("Dance");
    a->Advance(0.1f);
    EXPECT_TRUE(a->IsName("Win"));
}

namespace {
// A data file with one object "Hero" whose Animator names `controller`.
std::optional<data::LoadError> BuildHero(World& world, const std::string& controller,
                                         std::vector<GameObject*>& roots) {
    // The type name "Animator" in the text can only be resolved once the animation components are
    // registered, so this comes before the build.
    RegisterAnimationComponents();
    // The path is pasted between the quotes unescaped, so it must not contain a quote or a
    // backslash. "animators/Character" gives a component list of {"type": "Animator",
    // "controller": "animators/Character"}.
    return data::BuildText(world, "hero.json",
                           R"({"name": "Hero", "components": [{"type": "Animator", "controller": ")" + controller +
                               R"("}]})",
                           0, nullptr, roots);
}
}  // namespace

TEST(ShippedControllers, AnAnimatorInADataFileLoadsItsController) {
    World world;
    std::vector<GameObject*> roots;
    auto error = BuildHero(world, "animators/Character", roots);
    // The result is an optional error, so an empty one means success, and only then is roots[0]
    // used.
    ASSERT_FALSE(error) << error->ToString();
    world.BringLive(*roots[0]);
    Animator* a = roots[0]->GetComponent<Animator>();
    // The null check comes first because the next line goes through the pointer.
    ASSERT_TRUE(a && a->HasController());
    EXPECT_EQ(a->definition()->file, "animators/Character");
}

TEST(ShippedControllers, AnAnimatorInADataFileWithABadControllerStopsTheLoad) {
    World world;
    std::vector<GameObject*> roots;
    auto error = BuildHero(world, "animators/Nothing", roots);
    ASSERT_TRUE(error);
    // The message is nested: the data file, the object and the field come first, then the
    // controller loader's own message unchanged, so the reader can follow the fault from the outer
    // file to the inner one.
    EXPECT_EQ(error->ToString(),
              "hero.json: object 'Hero': field 'components[0]': animators/Nothing: no such animator file under the "
              "assets folder");
    // A refused file leaves nothing behind: the half-built "Hero" must not stay in the world.
    EXPECT_TRUE(world.objects().empty());
}

TEST(ShippedControllers, AnAnimatorWithABadControllerLogsWhereAndRunsNothing) {
    // Has to exist before SetController runs, or the message would be missed.
    animtest::LogCapture log;
    World world;
    Animator* a = world.CreateObject("Hero")->AddComponent<Animator>();
    EXPECT_FALSE(a->SetController("animators/Nothing"));
    // Advancing without a controller must be harmless. The count below is taken after it and must
    // be exactly 1, so this step may not log the failure a second time.
    a->Advance(0.1f);
    EXPECT_FALSE(a->HasController());
    EXPECT_EQ(log.CountContaining("Animator on 'Hero': animators/Nothing: no such animator file"), 1);
}
