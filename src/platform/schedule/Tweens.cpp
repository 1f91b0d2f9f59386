/*
 * Drives value animations held in reusable slots. Create fills a slot and returns a reference that
 * finds it again by index and generation. Tick passes live slots to Advance, which uses up the
 * delay, reads the start value once and calls Apply to blend start and end and hand the result to
 * the setter. Finish ends a tween and raises the slot's generation, so old references go dead;
 * Release then frees the slot, after the walk if Tick is running. The Do functions wrap
 * transforms, colours and floats as getters and setters for Create.
 */
#include "platform/schedule/Tweens.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

// Gives null once the tween has ended, even if its slot is in use again: a reference holding
// generation 1 no longer matches after Finish raises the slot to 2. The chained setters below all
// go through it, so on a dead or default reference they do nothing.
TweenState* TweenRef::State() const {
    if (!owner_ || index_ >= owner_->slots_.size()) return nullptr;
    TweenState& s = owner_->slots_[index_];
    return s.alive && s.generation == generation_ ? &s : nullptr;
}

TweenRef& TweenRef::SetEase(Ease ease) {
    if (auto* s = State()) s->ease = ease;
    return *this;
}
TweenRef& TweenRef::SetDelay(float seconds) {
    if (auto* s = State()) s->delay = seconds;
    return *this;
}
TweenRef& TweenRef::SetLoops(int count, LoopType type) {
    if (auto* s = State()) {
        // Zero becomes one play. A negative count is kept, and Advance then never reaches a last
        // loop.
        s->loops = count == 0 ? 1 : count;
        s->yoyo = type == LoopType::Yoyo;
    }
    return *this;
}
TweenRef& TweenRef::SetUnscaled(bool unscaled) {
    if (auto* s = State()) s->unscaled = unscaled;
    return *this;
}
TweenRef& TweenRef::SetTarget(HandleId target) {
    if (auto* s = State()) s->target = target;
    return *this;
}
TweenRef& TweenRef::OnUpdate(std::function<void()> fn) {
    if (auto* s = State()) s->onUpdate = std::move(fn);
    return *this;
}
TweenRef& TweenRef::OnStepComplete(std::function<void()> fn) {
    if (auto* s = State()) s->onStepComplete = std::move(fn);
    return *this;
}
TweenRef& TweenRef::OnComplete(std::function<void()> fn) {
    if (auto* s = State()) s->onComplete = std::move(fn);
    return *this;
}
void TweenRef::Kill(bool complete) {
    if (auto* s = State()) owner_->Finish(*s, complete);
}
TweenRef& TweenRef::AsPunch(int vibrato, float elasticity) {
    if (auto* s = State()) {
        s->punch = true;
        // With 0 swings the sine in PunchCurve would stay flat and nothing would move.
        s->vibrato = vibrato < 1 ? 1 : vibrato;
        s->elasticity = elasticity;
    }
    return *this;
}
bool TweenRef::IsActive() const { return State() != nullptr; }

TweenRef Tweens::Create(std::function<TweenValue()> getter,
                        std::function<void(const TweenValue&)> setter, TweenValue end,
                        float duration, HandleId target, std::int64_t frame) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    TweenState& t = slots_[index];
    // The generation must outlive the reset: starting again from 1 could make an old reference
    // match the new tween.
    std::uint32_t generation = t.generation;
    t = TweenState{};
    t.generation = generation;
    t.index = index;
    t.alive = true;
    t.getter = std::move(getter);
    t.setter = std::move(setter);
    t.end = end;
    t.duration = duration;
    t.target = target;
    t.createdOnFrame = frame;
    return TweenRef(this, index, generation);
}

void Tweens::KillTweensOf(HandleId target, bool complete) {
    for (auto& t : slots_)
        if (t.alive && t.target == target) Finish(t, complete);
}

std::size_t Tweens::ActiveCount() const {
    std::size_t n = 0;
    for (auto& t : slots_) n += t.alive;
    return n;
}

void Tweens::Tick(float scaledDelta, float unscaledDelta, std::int64_t frame) {
    ++ticking_;
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& t = slots_[i];
        // A callback may fill a free slot further along this walk; the frame check keeps that
        // tween from advancing in the frame that created it.
        if (!t.alive || t.createdOnFrame == frame) continue;
        if (t.target.index != 0 && Object::Resolve(t.target) == nullptr) {
            Finish(t, false);
            continue;
        }
        Advance(t, t.unscaled ? unscaledDelta : scaledDelta);
    }
    --ticking_;
    for (std::uint32_t index : released_) Release(index);
    released_.clear();
}

void Tweens::Clear() {
    for (TweenState& t : slots_)
        if (t.alive) Finish(t, false);
}

// Drops what the callbacks captured. onComplete is not listed because Finish has already moved it
// out.
void Tweens::Release(std::uint32_t index) {
    TweenState& t = slots_[index];
    t.getter = nullptr;
    t.setter = nullptr;
    t.onUpdate = nullptr;
    t.onStepComplete = nullptr;
    free_.push_back(index);
}

void Tweens::Advance(TweenState& t, float dt) {
    if (t.delay > 0) {
        t.delay -= dt;
        if (t.delay > 0) return;
        // Time beyond the delay counts towards the play: a delay of 0.05 with a dt of 0.08 leaves
        // 0.03 elapsed.
        dt = -t.delay;
        t.delay = 0;
    }
    if (!t.started) {
        t.started = true;
        // Read once, after the delay, and kept for later loops, so each restart begins from the
        // same value.
        if (t.getter) t.start = t.getter();
    }
    t.elapsed += dt;
    // A callback may kill this tween (and others): check after each one.
    const std::uint32_t generation = t.generation;
    auto gone = [&t, generation] { return !t.alive || t.generation != generation; };
    for (;;) {
        if (t.duration > 0 && t.elapsed < t.duration) {
            Apply(t, t.elapsed / t.duration);
            if (t.onUpdate) t.onUpdate();
            return;
        }
        // One play has ended.
        Apply(t, 1);
        if (gone()) return;
        if (t.onUpdate) t.onUpdate();
        if (gone()) return;
        ++t.loopsDone;
        if (t.onStepComplete) t.onStepComplete();
        if (gone()) return;
        if (t.loops >= 0 && t.loopsDone >= t.loops) {
            Finish(t, true);
            return;
        }
        // The remainder goes into the next play, so one long frame can end several. With a
        // duration of 0.5 and loops to spare, 1.2 elapsed ends two plays (0.7, then 0.2 left) and
        // shows the third at 0.4.
        t.elapsed = t.duration > 0 ? t.elapsed - t.duration : 0;
        if (t.duration <= 0) return;  // an endless zero-length tween steps once per frame
    }
}

namespace {
// Decaying oscillation for punches: starts and ends at 0, swings `vibrato` times.
float PunchCurve(float p, int vibrato, float elasticity) {
    // Each swing is half a sine wave, and the odd ones go negative. With vibrato 10 and elasticity
    // 0.5, p = 0.05 gives 1 * 0.95 = 0.95, and p = 0.15 gives -1 * 0.5 * 0.85 = -0.425.
    float swing = std::sin(p * static_cast<float>(vibrato) * 3.14159265f);
    if (swing < 0) swing *= elasticity;
    return swing * (1 - p);
}
}  // namespace

void Tweens::Apply(TweenState& t, float linear) {
    // Odd plays of a yoyo mirror the progress before easing, so the way back retraces the way out:
    // linear 0.25 going back shows the same value as 0.75 going out.
    bool backwards = t.yoyo && (t.loopsDone % 2 == 1);
    float p = backwards ? 1 - linear : linear;
    TweenValue v;
    if (t.punch) {
        float k = PunchCurve(p, t.vibrato, t.elasticity);
        for (int i = 0; i < 4; ++i) v[i] = t.start[i] + t.end[i] * k;
    } else {
        float e = Evaluate(t.ease, p);
        for (int i = 0; i < 4; ++i) v[i] = t.start[i] + (t.end[i] - t.start[i]) * e;
    }
    if (t.setter) t.setter(v);
}

void Tweens::Finish(TweenState& t, bool runCallbacks) {
    if (!t.alive) return;
    if (runCallbacks) {
        // Completing jumps to where the last play ends.
        if (!t.started && t.getter) t.start = t.getter();
        t.started = true;
        // Apply picks the direction from loopsDone, so it must name the last play. A yoyo of 2
        // loops gets 1 here, runs backwards and lands on progress 0, its start. An endless tween
        // ends the play it is in.
        if (t.loops > 0) t.loopsDone = t.loops - 1;
        Apply(t, 1);
    }
    t.alive = false;
    ++t.generation;
    // Taken into a local because Release may free the slot before the call, and onComplete may
    // create a tween that reuses it. The tween is already dead by then, so killing it from its own
    // callback does nothing.
    auto onComplete = std::move(t.onComplete);
    if (ticking_ > 0)
        released_.push_back(t.index);
    else
        Release(t.index);
    if (runCallbacks && onComplete) onComplete();
}

// ---- shorthands ----

namespace {
TweenValue Pack(Vector3 v) { return {v.x, v.y, v.z, 0}; }
Vector3 Unpack3(const TweenValue& v) { return {v[0], v[1], v[2]}; }

TweenRef TransformTween(Transform& tr, Vector3 to, float duration, Vector3 (*get)(Transform&),
                        void (*set)(Transform&, Vector3)) {
    // The lambdas hold a handle and not the Transform, because a tween can outlive its object
    // until the next Tick, and Kill(true) in between would still call them.
    Handle<GameObject> h(&tr.gameObject());
    World& w = World::Current();
    return w.tweens().Create(
        [h, get]() { return h ? Pack(get(h->transform())) : TweenValue{}; },
        [h, set](const TweenValue& v) {
            if (h) set(h->transform(), Unpack3(v));
        },
        Pack(to), duration, h.Id(), w.time().frameCount);
}
}  // namespace

TweenRef DoMove(Transform& t, Vector3 to, float duration) {
    return TransformTween(t, to, duration, [](Transform& x) { return x.position(); },
                          [](Transform& x, Vector3 v) { x.SetPosition(v); });
}
TweenRef DoLocalMove(Transform& t, Vector3 to, float duration) {
    return TransformTween(t, to, duration, [](Transform& x) { return x.localPosition(); },
                          [](Transform& x, Vector3 v) { x.SetLocalPosition(v); });
}
TweenRef DoScale(Transform& t, Vector3 to, float duration) {
    return TransformTween(t, to, duration, [](Transform& x) { return x.localScale(); },
                          [](Transform& x, Vector3 v) { x.SetLocalScale(v); });
}
// Each angle is blended as a plain number, not along the shortest turn: from 350 to 10 the value
// falls through 180 instead of rising by 20.
TweenRef DoRotate(Transform& t, Vector3 eulerTo, float duration) {
    return TransformTween(t, eulerTo, duration, [](Transform& x) { return x.eulerAngles(); },
                          [](Transform& x, Vector3 v) { x.SetEulerAngles(v); });
}
TweenRef DoLocalRotate(Transform& t, Vector3 eulerTo, float duration) {
    return TransformTween(t, eulerTo, duration, [](Transform& x) { return x.localEulerAngles(); },
                          [](Transform& x, Vector3 v) { x.SetLocalEulerAngles(v); });
}

// Here the end value is a swing size added to the current scale, not a scale to reach: scale 1
// with punch 0.2 and vibrato 10 shows 1.19 at progress 0.05.
TweenRef DoPunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    TweenRef ref = TransformTween(t, punch, duration, [](Transform& x) { return x.localScale(); },
                                  [](Transform& x, Vector3 v) { x.SetLocalScale(v); });
    return ref.SetEase(Ease::Linear).AsPunch(vibrato, elasticity);
}

// With an empty target nothing drops the tween when an object dies, so whatever get and set refer
// to must stay valid until it ends. An overshooting ease can pass channels outside the two colours
// to set.
TweenRef DoColor(std::function<Color()> get, std::function<void(Color)> set, Color to,
                 float duration, HandleId target) {
    World& w = World::Current();
    return w.tweens().Create(
        [get = std::move(get)]() {
            Color c = get();
            return TweenValue{c.r, c.g, c.b, c.a};
        },
        [set = std::move(set)](const TweenValue& v) { set(Color{v[0], v[1], v[2], v[3]}); },
        TweenValue{to.r, to.g, to.b, to.a}, duration, target, w.time().frameCount);
}

TweenRef DoFloat(std::function<float()> get, std::function<void(float)> set, float to,
                 float duration, HandleId target) {
    World& w = World::Current();
    // The three unused floats start and end at 0, so they stay 0.
    return w.tweens().Create([get = std::move(get)]() { return TweenValue{get(), 0, 0, 0}; },
                             [set = std::move(set)](const TweenValue& v) { set(v[0]); },
                             TweenValue{to, 0, 0, 0}, duration, target, w.time().frameCount);
}

void KillTweensOf(HandleId target, bool complete) {
    World::Current().tweens().KillTweensOf(target, complete);
}

}  // namespace engine
