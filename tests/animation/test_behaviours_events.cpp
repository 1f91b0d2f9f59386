// Behaviours attached to states (their call order, parameters they set, Play from inside them),
// animation events, and root motion.
#include "AnimationTestSupport.h"
#include "platform/core/GameObject.h"

using namespace engine;
using animtest::AnimatorFixture;
using animtest::JournalBehaviour;
using Journal = std::vector<std::string>;

namespace {

// A quarter is exact in binary floating point, so steps add up without drift: four make exactly 1,
// which matters for events that fall right on a step.
constexpr float kStep = 0.25f;

// The default state is deliberately not the first in the list. No transition touches "Alert", so
// only Play can reach it.
const char* kPatrol = R"({
  "parameters": [ {"name": "Chase", "type": "bool"} ],
  "defaultState": "Patrol",
  "states": [ {"name": "Chase"}, {"name": "Patrol"}, {"name": "Alert"} ],
  "transitions": [
    {"from": "Patrol", "to": "Chase", "conditions": [ {"parameter": "Chase", "mode": "If"} ]},
    {"from": "Chase", "to": "Patrol", "conditions": [ {"parameter": "Chase", "mode": "IfNot"} ]} ]
})";

// Sets "Chase" on its second update, as a decision behaviour does when it sees someone.
class Spotter : public StateMachineBehaviour {
public:
    void OnStateUpdate(Animator& a, const AnimatorStateInfo&) override {
        // Testing for exactly 2 sets the parameter once, not on every later update.
        if (++updates == 2) a.SetBool("Chase", true);
    }
    int updates = 0;
};

// Leaves its state from inside its own OnStateEnter.
class Bouncer : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& a, const AnimatorStateInfo&) override { a.Play("Alert"); }
};

}  // namespace

// Each step updates the current state first and then looks at transitions. The second step
// therefore gives "update Patrol", "exit Patrol", "enter Chase", and Chase gets its first update
// in the third step. The fourth step mirrors the second, which is why the journal ends with "enter
// Patrol" and no update after it.
TEST_F(AnimatorFixture, BehavioursAreCalledEnterUpdateExitInStepOrder) {
    Journal journal;
    Animator& a = Make(kPatrol);
    a.AddBehaviour<JournalBehaviour>("Patrol", journal);
    a.AddBehaviour<JournalBehaviour>("Chase", journal);
    EXPECT_TRUE(journal.empty()) << "the default state is entered at the first step, not before";
    a.Advance(kStep);
    a.SetBool("Chase", true);
    a.Advance(kStep);
    a.Advance(kStep);
    a.SetBool("Chase", false);
    a.Advance(kStep);
    EXPECT_EQ(journal, (Journal{"enter Patrol", "update Patrol", "update Patrol", "exit Patrol", "enter Chase",
                                "update Chase", "update Chase", "exit Chase", "enter Patrol"}));
}

// Transitions are checked after OnStateUpdate within one Advance. Spotter's second update comes in
// the second step, and that same step enters Chase. Chase would first be updated in a third step,
// so its journal holds only the enter call.
TEST_F(AnimatorFixture, AParameterSetInOnStateUpdateMovesTheMachineInTheSameStep) {
    Journal journal;
    Animator& a = Make(kPatrol);
    auto* spotter = a.AddBehaviour<Spotter>("Patrol");
    a.AddBehaviour<JournalBehaviour>("Chase", journal);
    a.Advance(kStep);
    EXPECT_TRUE(a.IsName("Patrol"));
    a.Advance(kStep);
    EXPECT_TRUE(a.IsName("Chase"));
    EXPECT_EQ(spotter->updates, 2);
    EXPECT_EQ(journal, Journal{"enter Chase"});
    EXPECT_EQ(a.GetBehaviour<Spotter>(), spotter);
}

// The state name is matched even though no controller existed when the behaviour was attached. The
// early step must not count as entering the state, so Patrol's enter call still comes with the
// first real step.
TEST_F(AnimatorFixture, BehavioursAttachedBeforeTheControllerFindTheirStates) {
    Journal journal;
    animator = world.CreateObject("Ai")->AddComponent<Animator>();
    animator->AddBehaviour<JournalBehaviour>("Patrol", journal);
    animator->Advance(kStep);  // no controller yet: nothing happens
    animator->SetController(animtest::Controller(kPatrol));
    animator->Advance(kStep);
    EXPECT_EQ(journal, (Journal{"enter Patrol", "update Patrol"}));
}

// Bouncer is attached first, so it calls Play before the journal behaviour hears of entering
// Chase. If Play acted at once, "exit Chase" would be written ahead of "enter Chase". Chase is
// left before it is ever updated, so no "update Chase" appears.
TEST_F(AnimatorFixture, PlayInsideACallbackWaitsForTheCallbackToFinish) {
    Journal journal;
    Animator& a = Make(kPatrol);
    a.AddBehaviour<Bouncer>("Chase");
    a.AddBehaviour<JournalBehaviour>("Chase", journal);
    a.AddBehaviour<JournalBehaviour>("Alert", journal);
    a.SetBool("Chase", true);
    a.Advance(kStep);
    a.Advance(kStep);
    EXPECT_TRUE(a.IsName("Alert"));
    EXPECT_EQ(journal, (Journal{"enter Chase", "exit Chase", "enter Alert", "update Alert"}));
}

TEST_F(AnimatorFixture, ABehaviourOnAnUnknownStateIsLoggedAndNeverCalled) {
    // Capturing starts before the behaviour is attached, so the message is caught whether it is
    // logged then or at the step.
    animtest::LogCapture log;
    Journal journal;
    Animator& a = Make(kPatrol);
    a.AddBehaviour<JournalBehaviour>("Patrl", journal);
    a.Advance(kStep);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log.CountContaining("unknown state 'Patrl'"), 1);
}

// ---- events ----

namespace {
// Event times are fractions of the state's length: "UnlockTrap" at 1 in the half-second "Release"
// falls at 0.5 s. No default state is named, and the machine starts in "Run", the first one
// listed.
const char* kEvents = R"({
  "parameters": [ {"name": "hit", "type": "trigger"} ],
  "states": [
    {"name": "Run", "length": 1, "loop": true, "events": [ {"name": "Step", "time": 0}, {"name": "Mid", "time": 0.5} ]},
    {"name": "Release", "length": 0.5, "loop": false, "events": [ {"name": "UnlockTrap", "time": 1} ]} ],
  "transitions": [ {"from": "Run", "to": "Release", "conditions": [ {"parameter": "hit", "mode": "If"} ]} ]
})";

struct Counts {
    int step = 0, mid = 0, unlock = 0;
};
}  // namespace

// Twelve steps of 0.25 s make three loops of the one-second state. "Mid" is passed at 0.5, 1.5 and
// 2.5, giving 3; "Step" fires at 0, 1, 2 and 3, giving 4, the last exactly on the final step.
TEST_F(AnimatorFixture, EventsOfALoopingStateFireOncePerLoop) {
    Counts n;
    Animator& a = Make(kEvents);
    a.AddEventListener("Step", [&n] { ++n.step; });
    a.AddEventListener("Mid", [&n] { ++n.mid; });
    a.Advance(kStep);
    EXPECT_EQ(n.step, 1) << "an event at time 0 fires as the state is entered";
    EXPECT_EQ(n.mid, 0);
    for (int i = 0; i < 11; ++i) a.Advance(kStep);  // normalized time 3.0
    EXPECT_EQ(n.mid, 3);
    EXPECT_EQ(n.step, 4) << "the start of each new loop fires it again";
}

TEST_F(AnimatorFixture, EventsOfAStateThatDoesNotLoopFireOnce) {
    Counts n;
    Animator& a = Make(kEvents);
    a.AddEventListener("UnlockTrap", [&n] { ++n.unlock; });
    a.SetTrigger("hit");
    a.Advance(kStep);
    ASSERT_TRUE(a.IsName("Release"));
    a.Advance(kStep);
    // The first step only moved the machine into Release, so at most 0.25 s of its 0.5 s has run
    // and the event at the end is still ahead.
    EXPECT_EQ(n.unlock, 0);
    // Eight more steps are 2 s, four lengths of the clip, enough for a repeated firing to show.
    for (int i = 0; i < 8; ++i) a.Advance(kStep);
    EXPECT_EQ(n.unlock, 1) << "the end of the clip is passed once, however long the state is held";
}

TEST_F(AnimatorFixture, ListenersOfADestroyedOwnerAreSkipped) {
    Counts n;
    Animator& a = Make(kEvents);
    Component* trap = world.CreateObject("Trap")->AddComponent<Animator>();
    a.AddEventListener(*trap, "Mid", [&n] { ++n.mid; });
    world.Destroy(&trap->gameObject());
    world.Step(0);  // destruction happens at the end of the frame
    // Four steps pass "Mid" once, so a count of 0 shows that the listener was skipped, not that
    // the event was never reached.
    for (int i = 0; i < 4; ++i) a.Advance(kStep);
    EXPECT_EQ(n.mid, 0);
}

TEST_F(AnimatorFixture, AListenerMayRemoveItselfOrAddAnotherWhileEventsFire) {
    Counts n;
    Animator& a = Make(kEvents);
    int self = 0;
    // The id is known only once AddEventListener returns, so the lambda captures `self` by
    // reference and reads it when the event fires. "Mid" is passed in the second and sixth steps:
    // the first time raises n.mid and swaps the listeners, the second reaches only the new one,
    // which counts in n.step.
    self = a.AddEventListener("Mid", [&] {
        ++n.mid;
        a.RemoveEventListener(self);
        a.AddEventListener("Mid", [&n] { ++n.step; });
    });
    for (int i = 0; i < 8; ++i) a.Advance(kStep);  // two loops
    EXPECT_EQ(n.mid, 1);
    EXPECT_EQ(n.step, 1) << "the listener added during the first event hears only the second";
}

// ---- root motion ----

namespace {
// The motion is a speed in units per second: -2 along z for 0.5 s moves the object 1 unit
// backwards.
const char* kSlide = R"({
  "states": [ {"name": "Fall", "length": 0.5, "loop": false, "rootMotion": [0, 0, -2]} ]
})";
}  // namespace

TEST_F(AnimatorFixture, RootMotionMovesTheObjectDuringOnePassOfTheState) {
    Animator& a = Make(kSlide);
    a.applyRootMotion = true;
    a.transform().SetEulerAngles({0, 90, 0});  // facing +x: backwards is -x
    // Six steps are 1.5 s, three times the state's length. Motion that went on after the first
    // pass would end at x = -3 instead of -1.
    for (int i = 0; i < 6; ++i) a.Advance(kStep);
    EXPECT_NEAR(a.transform().position().x, -1, 1e-5f);
    EXPECT_NEAR(a.transform().position().z, 0, 1e-5f);
}

TEST_F(AnimatorFixture, ARootMotionHandlerReceivesTheStepInstead) {
    Animator& a = Make(kSlide);
    a.applyRootMotion = true;
    Vector3 total;
    int calls = 0;
    a.SetRootMotionHandler([&](Animator&, Vector3 step) {
        total += step;
        ++calls;
    });
    // The first two steps carry -0.5 each along z and the last two carry nothing, yet the handler
    // is called for all four.
    for (int i = 0; i < 4; ++i) a.Advance(kStep);
    EXPECT_EQ(calls, 4) << "called every step, also once the motion is over";
    EXPECT_NEAR(total.z, -1, 1e-5f);
    // With a handler set, the animator leaves the transform alone even though applyRootMotion is
    // on; moving the object is the handler's job.
    EXPECT_EQ(a.transform().position(), Vector3::Zero());
}
