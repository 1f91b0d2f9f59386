// Stepped routines, delayed calls and tweens: when they run, when they are dropped, and where
// routine frames and delayed captures are kept.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/World.h"
#include "platform/core/BlockPool.h"
#include "platform/schedule/Tweens.h"

using namespace engine;

namespace {
// Sixty of these add up to about one second, but not exactly in floating point. Checks near a
// deadline therefore leave a frame of slack: a 0.5 s call is due around frame 30 and is looked at
// after 29 and after 31.
constexpr float kFrame = 1.0f / 60.0f;

void Frames(World& w, int n) {
    for (int i = 0; i < n; ++i) w.Step(kFrame);
}

// Owner and scoreboard for the schedule tests. The routines are static and take the component as a
// pointer, so their frames hold just that pointer and rely on the component living as long as they
// run.
struct Blinker : Component {
    int blinks = 0;
    int checks = 0;
    bool ready = false;
    // Has no end of its own, so it goes away only when it is stopped or its owner goes. The count
    // rises before the wait, which is why a freshly started one already shows one blink.
    static Routine Blink(Blinker* self) {
        for (;;) {
            ++self->blinks;
            co_await WaitSeconds(0.4f);
        }
    }
    static Routine WaitForReady(Blinker* self) {
        // The predicate is a local of the coroutine, so it sits in the routine's frame and stays
        // valid across the suspension below. It captures the pointer by value.
        auto isReady = [self] {
            ++self->checks;
            return self->ready;
        };
        co_await WaitUntil(isReady);
        // A value the counting routines do not reach in this test, so it can only come from here.
        self->blinks = 100;
    }
    // Nothing happens before the first wait, so starting it leaves the count at 0, and each of the
    // next two frames adds one.
    static Routine TwoFrames(Blinker* self) {
        co_await NextFrame();
        ++self->blinks;
        co_await NextFrame();
        ++self->blinks;
    }
};
}  // namespace

TEST(Routines, WaitSecondsOfScaledTime) {
    World world;
    auto* b = world.CreateObject("B")->AddComponent<Blinker>();
    b->StartRoutine(Blinker::Blink(b));
    EXPECT_EQ(b->blinks, 1);  // runs at once up to its first wait
    Frames(world, 60);        // one second: waits end at 0.4 and 0.8
    // One blink at the start plus those at 0.4 s and 0.8 s. The next wait would end at 1.2 s,
    // after the 60 frames run so far.
    EXPECT_EQ(b->blinks, 3);
    world.SetTimeScale(0);
    // Two seconds of real steps add no scaled time, so the wait that ends at 1.2 s stays pending.
    Frames(world, 120);
    EXPECT_EQ(b->blinks, 3);
}

TEST(Routines, NextFrameAndConditionWaits) {
    World world;
    auto* b = world.CreateObject("B")->AddComponent<Blinker>();
    b->StartRoutine(Blinker::TwoFrames(b));
    EXPECT_EQ(b->blinks, 0);
    Frames(world, 1);
    EXPECT_EQ(b->blinks, 1);
    Frames(world, 1);
    EXPECT_EQ(b->blinks, 2);
    // The body runs off its end in the same step as its last increment, and the routine must be
    // gone from the list by the end of that step.
    EXPECT_EQ(world.routines().Count(), 0u);

    b->StartRoutine(Blinker::WaitForReady(b));
    Frames(world, 3);
    EXPECT_EQ(b->blinks, 2);
    b->ready = true;
    // The condition is looked at again while stepping, so a flag set between frames takes effect
    // in the very next one.
    Frames(world, 1);
    EXPECT_EQ(b->blinks, 100);
}

TEST(Routines, StopWhenOwnerDeactivatedOrDestroyed) {
    World world;
    GameObject* g = world.CreateObject("B");
    auto* b = g->AddComponent<Blinker>();
    b->StartRoutine(Blinker::Blink(b));
    g->SetActive(false);
    // No step lies between the deactivation and this check: the routine has to be dropped at once,
    // not at the next frame.
    EXPECT_EQ(world.routines().Count(), 0u);
    g->SetActive(true);
    Frames(world, 60);
    EXPECT_EQ(b->blinks, 1);  // it does not come back on activation

    b->StartRoutine(Blinker::Blink(b));
    // The new routine is still in its first wait when the object goes. From here on neither g nor
    // b may be used, so the test asks the world for its count.
    world.Destroy(g);
    Frames(world, 60);
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST(Routines, InactiveComponentCannotStartOne) {
    World world;
    GameObject* g = world.CreateObject("B");
    auto* b = g->AddComponent<Blinker>();
    b->SetEnabled(false);
    // The routine object is built before StartRoutine refuses it. That blinks stays 0 shows that
    // the body does not run on creation, only once a start has been accepted.
    EXPECT_FALSE(b->StartRoutine(Blinker::Blink(b)));
    EXPECT_EQ(b->blinks, 0);
}

TEST(DelayedCalls, RunOnceAfterScaledTime) {
    World world;
    auto* owner = world.CreateObject("O")->AddComponent<Blinker>();
    int runs = 0;
    owner->Invoke(0.5f, [&] { ++runs; });
    // 29 frames are about 0.483 s and 31 about 0.517 s, one on each side of the 0.5 s deadline.
    // Frame 30 itself is left out because rounding decides it.
    Frames(world, 29);
    EXPECT_EQ(runs, 0);
    Frames(world, 2);
    EXPECT_EQ(runs, 1);
    Frames(world, 60);
    EXPECT_EQ(runs, 1);
}

TEST(DelayedCalls, DroppedWhenOwnerDestroyedFirst) {
    World world;
    GameObject* g = world.CreateObject("O");
    auto* owner = g->AddComponent<Blinker>();
    int runs = 0, ownerless = 0;
    owner->Invoke(2.0f, [&] { ++runs; });
    // The same delay without an owner is the control: it shows that the first call is missing
    // because its owner went, not because the time was too short.
    world.Invoke(2.0f, [&] { ++ownerless; });
    Frames(world, 60);
    world.Destroy(g);
    // Brings the total to 180 frames, three seconds, well past the two-second deadline of both
    // calls.
    Frames(world, 120);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(ownerless, 1);
}

TEST(DelayedCalls, StandStillWhileTimeScaleIsZero) {
    World world;
    int runs = 0;
    world.Invoke(0.1f, [&] { ++runs; });
    world.SetTimeScale(0);
    Frames(world, 100);
    EXPECT_EQ(runs, 0);
    world.SetTimeScale(1);
    // A delay of 0.1 s is six frames, and the seventh covers rounding. Had the 100 frozen frames
    // counted, the call would already have run before the scale was restored.
    Frames(world, 7);
    EXPECT_EQ(runs, 1);
}

TEST(DelayedCalls, CallAddedByACallWaitsForALaterFrame) {
    World world;
    int second = 0;
    // With no delay the inner call is due as soon as it is added, so a loop that also walked over
    // new entries would run it in the same frame. Its captures refer to the test's own locals, not
    // to the outer closure, so it can outlive the outer call.
    world.Invoke(0, [&] { world.Invoke(0, [&] { ++second; }); });
    Frames(world, 1);  // the first call runs and adds the second
    EXPECT_EQ(second, 0);
    Frames(world, 1);
    EXPECT_EQ(second, 1);
}

TEST(Tweens, MoveReachesEndAndCompletesOnce) {
    World world;
    GameObject* g = world.CreateObject("G");
    int completed = 0, updates = 0;
    DoMove(g->transform(), {10, 0, 0}, 1.0f)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { ++completed; });
    Frames(world, 30);
    // Halfway through a linear move the x is 5. One frame moves it by 10/60, about 0.17, so the
    // tolerance of 0.2 forgives being one frame off.
    EXPECT_NEAR(g->transform().position().x, 5, 0.2);
    Frames(world, 40);
    // Compared exactly: the last update has to land on the end value itself, with no rounding left
    // over from the frames before.
    EXPECT_EQ(g->transform().position().x, 10);
    EXPECT_EQ(completed, 1);
    // One update a frame over one second. It is a lower bound because rounding may add a frame at
    // the end.
    EXPECT_GE(updates, 60);
}

TEST(Tweens, DelayLoopsAndYoyo) {
    World world;
    float value = 0;
    int steps = 0, completed = 0;
    // The value is reached through a getter and a setter, with no game object behind it. The
    // getter is there because the tween is given just the end value, 1, and has to read its start.
    DoFloat([&] { return value; }, [&](float v) { value = v; }, 1, 0.5f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .SetLoops(2, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completed; });
    Frames(world, 29);
    EXPECT_EQ(value, 0);  // still in its delay
    Frames(world, 31);    // first play up
    // Frame 60 is 0.5 s of delay plus 0.5 s of play. One frame into the way back would give 1 -
    // 1/30, about 0.967, still within the tolerance.
    EXPECT_NEAR(value, 1, 0.05);
    EXPECT_EQ(steps, 1);
    Frames(world, 31);  // second play back down
    // The second yoyo play runs backwards, so the tween finishes on its start value. The step
    // callback has fired for each play, the completion callback once for both.
    EXPECT_EQ(value, 0);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completed, 1);
}

TEST(Tweens, EndlessRestartLoopsUntilKilled) {
    World world;
    GameObject* g = world.CreateObject("G");
    int steps = 0;
    DoLocalMove(g->transform(), {0, 1, 0}, 0.25f).SetLoops(-1).OnStepComplete([&] { ++steps; });
    // A play of 0.25 s is 15 frames, so plays end near frames 15, 30, 45 and 60. The extra frame
    // covers rounding.
    Frames(world, 61);
    EXPECT_EQ(steps, 4);
    // The kill goes by the object's id, although the tween was made from its transform. With -1
    // loops the tween would not end by itself.
    KillTweensOf(g->Id());
    Frames(world, 60);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(world.tweens().ActiveCount(), 0u);
}

TEST(Tweens, KillWithCompleteJumpsToEnd) {
    World world;
    GameObject* g = world.CreateObject("G");
    int completed = 0;
    TweenRef t = DoScale(g->transform(), {3, 3, 3}, 5).OnComplete([&] { ++completed; });
    Frames(world, 2);
    // Two frames into a five-second tween, the kill must set the end value, call the completion
    // callback and deactivate the handle before it returns, since no step follows.
    t.Kill(true);
    EXPECT_EQ(g->transform().localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST(Tweens, DroppedSilentlyWhenTargetDestroyed) {
    World world;
    GameObject* g = world.CreateObject("G");
    int completed = 0;
    DoMove(g->transform(), {1, 0, 0}, 1).OnComplete([&] { ++completed; });
    world.Destroy(g);
    Frames(world, 90);
    // Dropping a tween with its target differs from Kill(true): the completion callback stays
    // silent.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(world.tweens().ActiveCount(), 0u);
}

TEST(Tweens, PunchScaleSettlesBackOnStart) {
    World world;
    GameObject* g = world.CreateObject("G");
    float peak = 1;
    DoPunchScale(g->transform(), {0.2f, 0.2f, 1}, 0.4f, 12, 0.5f).OnUpdate([&] {
        peak = std::max(peak, g->transform().localScale().x);
    });
    // The punch lasts 24 frames, so 30 take it past its end.
    Frames(world, 30);
    EXPECT_GT(peak, 1.05f);
    // The punch may add at most its own 0.2 to the starting scale of 1. The small extra allows for
    // float rounding.
    EXPECT_LE(peak, 1.2f + 1e-4f);
    EXPECT_EQ(g->transform().localScale(), Vector3(1, 1, 1));
}

TEST(Tweens, EaseCurvesHitTheirEnds) {
    for (Ease e : {Ease::Linear, Ease::InOutQuad, Ease::InOutElastic, Ease::OutBack, Ease::OutBounce}) {
        // Both ends are compared exactly, so a tween lands on its target whichever curve it uses,
        // even those built on formulas that would round.
        EXPECT_EQ(Evaluate(e, 0), 0);
        EXPECT_EQ(Evaluate(e, 1), 1);
    }
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);  // it overshoots
    EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.5f), 0.5f, 1e-6);
}

TEST(Routines, DeactivationStopsEveryRoutineOfTheOwner) {
    World world;
    GameObject* g = world.CreateObject("B");
    auto* b = g->AddComponent<Blinker>();
    // Several routines on one owner catch a removal that skips entries while it walks the list:
    // any one left behind would raise the count above 1.
    for (int i = 0; i < 3; ++i) b->StartRoutine(Blinker::Blink(b));
    auto* other = world.CreateObject("Other")->AddComponent<Blinker>();
    other->StartRoutine(Blinker::Blink(other));
    g->SetActive(false);
    EXPECT_EQ(world.routines().Count(), 1u);  // only the other owner's
}

TEST(Routines, ConditionThatStartsRoutinesDoesNotUpsetTheFrame) {
    World world;
    auto* b = world.CreateObject("B")->AddComponent<Blinker>();
    int checks = 0;
    // Runs while the scheduler is evaluating a wait and adds routines from there, so the
    // scheduler's list may grow in the middle of its own walk. It turns true on its third check.
    auto startsMore = [&] {
        ++checks;
        b->StartRoutine(Blinker::TwoFrames(b));
        return checks >= 3;
    };
    struct Runner {
        // A local class cannot use the test's local variables, so the predicate comes in as a
        // parameter. It is a reference, and the frame keeps just that: the lambda has to outlive
        // the routine, which it does as a local of the test.
        static Routine Wait(const decltype(startsMore)& until, Blinker* self) {
            co_await WaitUntil(until);
            self->ready = true;
        }
    };
    b->StartRoutine(Runner::Wait(startsMore, b));
    // Six frames leave room for the three checks and for the two further frames that the last
    // TwoFrames started by them needs.
    Frames(world, 6);
    EXPECT_TRUE(b->ready);
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST(Tweens, CallbacksMayCreateAndKillTweensWhileTheyRun) {
    World world;
    GameObject* g = world.CreateObject("G");
    int made = 0, seen = 0;
    TweenRef self;
    // The callback captures the handle by reference because the handle is assigned only after the
    // chain has been built. It is filled by the time the first step runs the callback.
    self = DoLocalMove(g->transform(), {0, 1, 0}, 0.1f).SetLoops(-1).OnUpdate([&] {
        ++seen;
        if (made > 0) return;
        // Enough new tweens to outgrow any first buffer, then the running one ends itself.
        for (int i = 0; i < 600; ++i, ++made)
            DoFloat([] { return 0.0f; }, [](float) {}, 1, 0.5f);
        // The closure still reads its captures after this line, so ending the tween must not
        // destroy the callback that is running.
        self.Kill();
        // One more is made after the kill, so that creation is also tried once the running tween
        // has ended. That brings made to 601.
        DoFloat([] { return 0.0f; }, [](float) {}, 1, 0.5f);
        ++made;
    });
    Frames(world, 2);
    // Two frames have passed but one call was heard: the kill took effect before the second
    // update.
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(world.tweens().ActiveCount(), static_cast<std::size_t>(made));
    Frames(world, 40);
    EXPECT_EQ(world.tweens().ActiveCount(), 0u);
}

// ---- routine frames: a pool that stops growing once it has held the most that ran at once ----

namespace {
struct Presser : Component {
    int presses = 0;
    // A switch going down and up again: a short routine, started over and over.
    static Routine Press(Presser* self, float seconds) {
        co_await WaitSeconds(seconds);
        ++self->presses;
    }
    // A frame too large for any block of the pool.
    static Routine Large(Presser* self) {
        // The array is read after the wait, so it has to live in the coroutine frame, and volatile
        // keeps it from being optimised away. The 64 extra bytes put the frame past the largest
        // block.
        volatile char scratch[block_pool::kLargestBlock + 64] = {};
        co_await NextFrame();
        self->presses += scratch[0] + 1;
    }
};

// Starts `atOnce` routines every 0.1 s for `rounds` rounds; each lasts 0.25 s, so up to
// three rounds' worth run at the same time.
void PressInWaves(World& world, Presser* p, int atOnce, int rounds) {
    for (int r = 0; r < rounds; ++r) {
        for (int i = 0; i < atOnce; ++i) p->StartRoutine(Presser::Press(p, 0.25f));
        // Six frames are the 0.1 s between rounds. A routine lasts about 15 frames, so those
        // started at frames 0, 6 and 12 overlap, and the first are gone before frame 18.
        Frames(world, 6);
    }
    // Half a second lets the last round finish, so no frame is still in use on return.
    Frames(world, 30);
}
}  // namespace

TEST(RoutineFrames, ThePoolStopsGrowingOnceItHasHeldTheMostThatRanAtOnce) {
    World world;
    auto* p = world.CreateObject("P")->AddComponent<Presser>();
    PressInWaves(world, p, 20, 3);  // the most at once: 60
    // The pool's counters are not tied to a world and carry over between tests, so each test
    // compares with a reading of its own.
    const std::size_t made = block_pool::BlocksMade();
    PressInWaves(world, p, 20, 200);
    EXPECT_EQ(p->presses, 20 * 203);
    EXPECT_EQ(block_pool::BlocksMade(), made);
}

TEST(RoutineFrames, ReservedBlocksServeTheFirstRoutinesOfALevel) {
    World world;
    auto* p = world.CreateObject("P")->AddComponent<Presser>();
    // Reserve is given a number but no size, so a frame of the wanted size has to pass through the
    // pool first.
    p->StartRoutine(Presser::Press(p, 0));
    Frames(world, 2);  // one frame of this size has been made and freed
    block_pool::Reserve(400);
    const std::size_t made = block_pool::BlocksMade();
    // Three overlapping rounds of 100 need 300 blocks, within the 400 reserved.
    PressInWaves(world, p, 100, 3);
    EXPECT_EQ(block_pool::BlocksMade(), made);
}

TEST(RoutineFrames, AFrameLargerThanEveryBlockComesFromTheHeapAndGoesBack) {
    World world;
    auto* p = world.CreateObject("P")->AddComponent<Presser>();
    const std::size_t before = block_pool::Oversized();
    const std::size_t made = block_pool::BlocksMade();
    p->StartRoutine(Presser::Large(p));
    Frames(world, 2);
    EXPECT_EQ(p->presses, 1);
    EXPECT_EQ(block_pool::Oversized(), before + 1);
    EXPECT_EQ(block_pool::BlocksMade(), made);
}

TEST(RoutineFrames, AStoppedRoutineGivesItsBlockBack) {
    World world;
    GameObject* g = world.CreateObject("P");
    auto* p = g->AddComponent<Presser>();
    p->StartRoutine(Presser::Press(p, 10));
    p->StartRoutine(Presser::Press(p, 10));
    Frames(world, 1);
    const std::size_t made = block_pool::BlocksMade();
    p->StopAllRoutines();
    world.Destroy(g);
    // The step lets the destroyed object and its routines go before new ones ask for blocks.
    Frames(world, 1);
    auto* again = world.CreateObject("Q")->AddComponent<Presser>();
    // The same coroutine has the same frame size, so these two can take the blocks given back by
    // the stopped pair and none has to be made.
    again->StartRoutine(Presser::Press(again, 10));
    again->StartRoutine(Presser::Press(again, 10));
    EXPECT_EQ(block_pool::BlocksMade(), made);
}

// ---- delayed actions: captures kept in a buffer of their own ----

namespace {
// Counts how many copies of it are alive, to see that a buffer ends each capture once.
struct Tally {
    static inline int alive = 0;
    Tally() { ++alive; }
    Tally(const Tally&) { ++alive; }
    // A moved-from object is still destroyed later, so a move counts up like a copy. Without that,
    // moving an action within its list would push the count below the truth.
    Tally(Tally&&) noexcept { ++alive; }
    ~Tally() { --alive; }
};
}  // namespace

TEST(DelayedActions, CapturesLiveUntilTheCallHasRunOrBeenDropped) {
    World world;
    GameObject* g = world.CreateObject("O");
    auto* owner = g->AddComponent<Presser>();
    int runs = 0;
    {
        Tally tally;
        world.Invoke(0.1f, [tally, &runs] { ++runs; });
        owner->Invoke(5.0f, [tally, &runs] { ++runs; });
    }
    // The local has left its scope, so what remains is one capture in each of the two pending
    // actions. Any temporaries made on the way in must be gone too.
    EXPECT_EQ(Tally::alive, 2);
    Frames(world, 10);  // the first runs and goes; its neighbour moves down the list
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Tally::alive, 1);
    world.Destroy(g);
    // 400 frames are well past the 5 s deadline, so an action that outlived its owner would have
    // run by now.
    Frames(world, 400);  // the second is dropped unrun with its owner
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Tally::alive, 0);
}

TEST(DelayedActions, MoveOnlyCapturesAndEmptyActions) {
    World world;
    int got = 0;
    auto value = std::make_unique<int>(7);
    // The closure holds a unique_ptr and cannot be copied, so std::function could not store it.
    // The action type must take it by move.
    world.Invoke(0, [v = std::move(value), &got] { got = *v; });
    world.Invoke(0, std::function<void()>{});  // an empty action is dropped when due
    world.Invoke(0, nullptr);
    Frames(world, 2);
    EXPECT_EQ(got, 7);
    EXPECT_EQ(world.delayedCalls().Count(), 0u);
}
