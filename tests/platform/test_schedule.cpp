// Stepped routines, delayed calls and tweens: when they run, and when they are dropped.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/schedule/Tweens.h"

using namespace engine;

namespace {
// Steps a World by hand and checks in which frame routines, delayed calls and tweens act. Each is
// handed over once, through StartRoutine, Invoke or one of the Do functions, and then moves on as
// World::Step passes time. Sums of 1/60 are not exact, so a count such as 31 frames for half a
// second goes a little past the due time. Work tied to an owner or target is dropped when that is
// destroyed, without its final callback.
constexpr float kFrame = 1.0f / 60.0f;

void Frames(World& w, int n) {
    for (int i = 0; i < n; ++i) w.Step(kFrame);
}

struct Blinker : Component {
    int blinks = 0;
    int checks = 0;
    bool ready = false;
    // Never ends by itself: it counts a blink, then waits 0.4 s. `self` is a plain pointer kept in
    // the coroutine frame, so the routine must not be resumed once the component is gone.
    static Routine Blink(Blinker* self) {
        for (;;) {
            ++self->blinks;
            co_await WaitSeconds(0.4f);
        }
    }
    static Routine WaitForReady(Blinker* self) {
        // A local of the coroutine, so it lives in the frame and stays valid while the routine is
        // suspended.
        auto isReady = [self] {
            ++self->checks;
            return self->ready;
        };
        co_await WaitUntil(isReady);
        self->blinks = 100;
    }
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
    EXPECT_EQ(b->blinks, 3);
    // The next wait would end at 1.2 s, but scaled time stands still, so 120 frames do not bring
    // it closer.
    world.SetTimeScale(0);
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
    // A routine that has run to its end is removed from the count.
    EXPECT_EQ(world.routines().Count(), 0u);

    b->StartRoutine(Blinker::WaitForReady(b));
    Frames(world, 3);
    EXPECT_EQ(b->blinks, 2);
    b->ready = true;
    Frames(world, 1);
    EXPECT_EQ(b->blinks, 100);
}

TEST(Routines, StopWhenOwnerDeactivatedOrDestroyed) {
    World world;
    GameObject* g = world.CreateObject("B");
    auto* b = g->AddComponent<Blinker>();
    b->StartRoutine(Blinker::Blink(b));
    g->SetActive(false);
    EXPECT_EQ(world.routines().Count(), 0u);
    g->SetActive(true);
    Frames(world, 60);
    EXPECT_EQ(b->blinks, 1);  // it does not come back on activation

    b->StartRoutine(Blinker::Blink(b));
    world.Destroy(g);
    Frames(world, 60);
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST(Routines, InactiveComponentCannotStartOne) {
    World world;
    GameObject* g = world.CreateObject("B");
    auto* b = g->AddComponent<Blinker>();
    b->SetEnabled(false);
    // The Routine object is created before StartRoutine refuses it, so its body must not start on
    // creation: blinks stays 0.
    EXPECT_FALSE(b->StartRoutine(Blinker::Blink(b)));
    EXPECT_EQ(b->blinks, 0);
}

TEST(DelayedCalls, RunOnceAfterScaledTime) {
    World world;
    auto* owner = world.CreateObject("O")->AddComponent<Blinker>();
    int runs = 0;
    owner->Invoke(0.5f, [&] { ++runs; });
    // 29 frames are 0.483 s, just short of the delay; 31 are 0.517 s, just past it.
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
    // Has no owner, so it shows that the time for both calls did come: the object is destroyed at
    // 1 s and the run goes on to 3 s.
    world.Invoke(2.0f, [&] { ++ownerless; });
    Frames(world, 60);
    world.Destroy(g);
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
    // 7 frames are 0.117 s. The 100 frames at scale 0 count for nothing, and the full 0.1 s still
    // has to pass.
    Frames(world, 7);
    EXPECT_EQ(runs, 1);
}

TEST(DelayedCalls, CallAddedByACallWaitsForALaterFrame) {
    World world;
    int second = 0;
    // With a delay of 0 the inner call is due at once. If it ran in the same frame, a call that
    // keeps adding itself would never let the frame end.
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
    // Half of the second at linear ease gives x = 5; one frame moves x by 0.17, which the
    // tolerance covers. After 70 frames the end value must be met exactly, with no overshoot.
    Frames(world, 30);
    EXPECT_NEAR(g->transform().position().x, 5, 0.2);
    Frames(world, 40);
    EXPECT_EQ(g->transform().position().x, 10);
    EXPECT_EQ(completed, 1);
    EXPECT_GE(updates, 60);
}

TEST(Tweens, DelayLoopsAndYoyo) {
    World world;
    float value = 0;
    int steps = 0, completed = 0;
    DoFloat([&] { return value; }, [&](float v) { value = v; }, 1, 0.5f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .SetLoops(2, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completed; });
    // The delay ends at 0.5 s, the play up at 1.0 s and the play down at 1.5 s. The checks fall at
    // 29, 60 and 91 frames: 0.48, 1.0 and 1.52 s.
    Frames(world, 29);
    EXPECT_EQ(value, 0);  // still in its delay
    Frames(world, 31);    // first play up
    EXPECT_NEAR(value, 1, 0.05);
    EXPECT_EQ(steps, 1);
    Frames(world, 31);  // second play back down
    EXPECT_EQ(value, 0);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completed, 1);
}

TEST(Tweens, EndlessRestartLoopsUntilKilled) {
    World world;
    GameObject* g = world.CreateObject("G");
    int steps = 0;
    DoLocalMove(g->transform(), {0, 1, 0}, 0.25f).SetLoops(-1).OnStepComplete([&] { ++steps; });
    // 61 frames are 1.02 s, which holds four plays of 0.25 s; the fifth would end at 1.25 s.
    Frames(world, 61);
    EXPECT_EQ(steps, 4);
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
    // With true, the tween jumps to its end value and runs OnComplete, though just two frames of
    // its 5 s have passed.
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
    // 90 frames are 1.5 s, so the tween would have completed had its target lived.
    Frames(world, 90);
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
    // The punch lasts 24 frames, so it is over by now. The peak must lie above 1.05, to show that
    // the scale moved, and within the start of 1 plus the punch of 0.2, with a little room for
    // rounding.
    Frames(world, 30);
    EXPECT_GT(peak, 1.05f);
    EXPECT_LE(peak, 1.2f + 1e-4f);
    EXPECT_EQ(g->transform().localScale(), Vector3(1, 1, 1));
}

TEST(Tweens, EaseCurvesHitTheirEnds) {
    for (Ease e : {Ease::Linear, Ease::InOutQuad, Ease::InOutElastic, Ease::OutBack, Ease::OutBounce}) {
        // Compared exactly, since a tween has to land on its end value whatever its ease.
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
    auto startsMore = [&] {
        ++checks;
        b->StartRoutine(Blinker::TwoFrames(b));
        return checks >= 3;
    };
    struct Runner {
        // The frame keeps a reference and not a copy, so `startsMore` has to outlive the routine.
        static Routine Wait(const decltype(startsMore)& until, Blinker* self) {
            co_await WaitUntil(until);
            self->ready = true;
        }
    };
    b->StartRoutine(Runner::Wait(startsMore, b));
    // The third check ends the wait, and each check has started a TwoFrames routine that needs two
    // frames of its own; six frames leave room for all of them.
    Frames(world, 6);
    EXPECT_TRUE(b->ready);
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST(Tweens, CallbacksMayCreateAndKillTweensWhileTheyRun) {
    World world;
    GameObject* g = world.CreateObject("G");
    int made = 0, seen = 0;
    TweenRef self;
    // `self` is declared first and captured by reference, so that the callback can kill the tween
    // it is running for. Its first run adds 600 tweens, kills its own and adds one more, so `made`
    // ends at 601 and `seen` stays at 1.
    self = DoLocalMove(g->transform(), {0, 1, 0}, 0.1f).SetLoops(-1).OnUpdate([&] {
        ++seen;
        if (made > 0) return;
        // Enough new tweens to outgrow any first buffer, then the running one ends itself.
        for (int i = 0; i < 600; ++i, ++made)
            DoFloat([] { return 0.0f; }, [](float) {}, 1, 0.5f);
        self.Kill();
        DoFloat([] { return 0.0f; }, [](float) {}, 1, 0.5f);
        ++made;
    });
    Frames(world, 2);
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(world.tweens().ActiveCount(), static_cast<std::size_t>(made));
    // With the two frames before, 42 frames are 0.7 s, past the 0.5 s of the new tweens.
    Frames(world, 40);
    EXPECT_EQ(world.tweens().ActiveCount(), 0u);
}
