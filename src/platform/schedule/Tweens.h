#pragma once
// Tweens: animate a value from a start to an end over a duration, with a delay, an ease
// curve, loops (a count, or -1 for endless; restart or back-and-forth), and callbacks every
// step, at the end of each loop and on completion. By default a tween runs on scaled engine
// time (global time scale 0 stops it); SetUnscaled(true) makes it run regardless.
//
// A tween may name a target object; it is dropped silently once that object is destroyed,
// and KillTweensOf(target) stops every tween of it. Up to four floats are animated, which
// covers numbers, positions, scales, Euler rotations and colours.
// Cost: creating a tween may allocate (its callbacks); ticking allocates nothing.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/schedule/Ease.h"

namespace engine {

class Transform;
class Tweens;

enum class LoopType { Restart, Yoyo };

using TweenValue = std::array<float, 4>;

class TweenRef {
public:
    TweenRef() = default;
    TweenRef(Tweens* owner, std::uint32_t index, std::uint32_t generation)
        : owner_(owner), index_(index), generation_(generation) {}

    TweenRef& SetEase(Ease ease);
    TweenRef& SetDelay(float seconds);
    // count: total number of plays (1 = once), -1 = endless.
    TweenRef& SetLoops(int count, LoopType type = LoopType::Restart);
    TweenRef& SetUnscaled(bool unscaled);
    TweenRef& SetTarget(HandleId target);
    TweenRef& OnUpdate(std::function<void()> fn);
    TweenRef& OnStepComplete(std::function<void()> fn);
    TweenRef& OnComplete(std::function<void()> fn);
    // Turns the tween into a punch: the value swings around its start by up to `end` and
    // settles back on the start.
    TweenRef& AsPunch(int vibrato, float elasticity);
    // Stops the tween; with complete, jumps to the end value and runs OnComplete first.
    void Kill(bool complete = false);
    bool IsActive() const;

private:
    struct TweenState* State() const;
    Tweens* owner_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

struct TweenState {
    std::uint32_t generation = 1;
    std::uint32_t index = 0;  // its slot
    bool alive = false;
    bool started = false;
    bool punch = false;  // value = start + end * decaying oscillation, ending at start
    bool explicitStart = false;
    bool unscaled = false;
    bool yoyo = false;
    int loops = 1;
    int loopsDone = 0;
    int vibrato = 10;
    float elasticity = 1;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    std::int64_t createdOnFrame = 0;
    Ease ease = Ease::OutQuad;
    HandleId target;
    TweenValue start{};
    TweenValue end{};
    std::function<TweenValue()> getter;
    std::function<void(const TweenValue&)> setter;
    std::function<void()> onUpdate, onStepComplete, onComplete;
};

class Tweens {
public:
    Tweens() {
        free_.reserve(256);
        released_.reserve(64);
    }

    // A tween of up to four floats: `getter` gives the start value when the tween starts
    // (after its delay), `setter` applies each step.
    TweenRef Create(std::function<TweenValue()> getter, std::function<void(const TweenValue&)> setter,
                    TweenValue end, float duration, HandleId target, std::int64_t frame);
    void KillTweensOf(HandleId target, bool complete = false);
    void Tick(float scaledDelta, float unscaledDelta, std::int64_t frame);
    std::size_t ActiveCount() const;
    // Drops every tween without its callbacks (the world is ending).
    void Clear();

private:
    friend class TweenRef;
    void Advance(TweenState& t, float dt);
    void Apply(TweenState& t, float linearProgress);
    void Finish(TweenState& t, bool runCallbacks);
    void Release(std::uint32_t index);

    // A deque: a callback that creates tweens must not move the one running.
    std::deque<TweenState> slots_;
    std::vector<std::uint32_t> free_;
    // Finished while Tick runs: released (callbacks dropped, slot reusable) after it, so a
    // callback is never destroyed while it runs and a slot is not reused in the same walk.
    std::vector<std::uint32_t> released_;
    int ticking_ = 0;
};

// Shorthands on the current world's tweens; the target of each is the object it moves.
TweenRef DoMove(Transform& t, Vector3 to, float duration);
TweenRef DoLocalMove(Transform& t, Vector3 to, float duration);
TweenRef DoScale(Transform& t, Vector3 to, float duration);
TweenRef DoRotate(Transform& t, Vector3 eulerTo, float duration);
TweenRef DoLocalRotate(Transform& t, Vector3 eulerTo, float duration);
// Punches the scale by `punch` and settles back: `vibrato` swings, `elasticity` 0..1 sets
// how far each swing goes back past the start.
TweenRef DoPunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity);
TweenRef DoColor(std::function<Color()> get, std::function<void(Color)> set, Color to,
                 float duration, HandleId target = {});
TweenRef DoFloat(std::function<float()> get, std::function<void(float)> set, float to,
                 float duration, HandleId target = {});
void KillTweensOf(HandleId target, bool complete = false);

}  // namespace engine
