// The Animator's step: behaviours, events, root motion and transitions. Nothing here
// allocates, except adding listeners or behaviours, which game code does at set-up.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace engine {

using animation::ConditionMode;
using animation::ParameterType;
using animation::StateDef;
using animation::TransitionDef;

// ---- behaviours and events ----

void Animator::AttachBehaviour(std::string_view state, std::unique_ptr<StateMachineBehaviour> behaviour) {
    assert(behaviour);
    BehaviourSlot slot{std::string(state), -1, std::move(behaviour)};
    // Without a controller the slot keeps index -1 and its name, from which ResolveBehaviourStates
    // can find the index later.
    if (controller_) {
        slot.state = controller_->FindState(state);
        if (slot.state < 0 && !AlreadyLogged(NameKind::State, state))
            LogOnce(NameKind::State, state, "a behaviour is attached to the unknown state '" + std::string(state) + "'");
    }
    behaviours_.push_back(std::move(slot));
}

// Indices belong to one controller, so each slot is looked up again from its stored name. With no
// controller they all go back to -1.
void Animator::ResolveBehaviourStates() {
    for (BehaviourSlot& slot : behaviours_) {
        slot.state = controller_ ? controller_->FindState(slot.stateName) : -1;
        if (controller_ && slot.state < 0 && !AlreadyLogged(NameKind::State, slot.stateName))
            LogOnce(NameKind::State, slot.stateName, "a behaviour is attached to the unknown state '" + slot.stateName + "'");
    }
}

void Animator::CallBehaviours(Callback callback) {
    if (behaviours_.empty()) return;  // a model's animator has none
    const AnimatorStateInfo info = GetCurrentStateInfo();
    ++callbackDepth_;
    // By index: a callback may attach more behaviours.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        if (behaviours_[i].state != info.index) continue;
        StateMachineBehaviour& b = *behaviours_[i].behaviour;
        switch (callback) {
            case Callback::Enter: b.OnStateEnter(*this, info); break;
            case Callback::Update: b.OnStateUpdate(*this, info); break;
            case Callback::Exit: b.OnStateExit(*this, info); break;
        }
    }
    --callbackDepth_;
}

int Animator::AddEventListener(std::string eventName, std::function<void()> handler) {
    // While events are dispatched the list must not move: new listeners wait outside it.
    auto& list = dispatching_ ? addedWhileDispatching_ : listeners_;
    list.push_back({nextListenerId_, std::move(eventName), false, {}, std::move(handler)});
    return nextListenerId_++;
}

int Animator::AddEventListener(Component& owner, std::string eventName, std::function<void()> handler) {
    const int id = AddEventListener(std::move(eventName), std::move(handler));
    // Relies on the call above having appended to this same list, so back() is the new listener.
    auto& list = dispatching_ ? addedWhileDispatching_ : listeners_;
    list.back().hasOwner = true;
    list.back().owner = Handle<Component>(&owner);
    return id;
}

// During a dispatch FireEvents is iterating listeners_, and the handler being removed may be the
// one running, so the entry is only marked. Waiting listeners are not being iterated and can go at
// once. An unknown id changes nothing.
void Animator::RemoveEventListener(int id) {
    std::erase_if(addedWhileDispatching_, [id](const EventListener& l) { return l.id == id; });
    if (!dispatching_) {
        std::erase_if(listeners_, [id](const EventListener& l) { return l.id == id; });
        return;
    }
    for (EventListener& l : listeners_)
        if (l.id == id) l.removed = true;  // dropped once the dispatch is over
}

// ---- the step ----

void Animator::Enter(int state, float normalizedTime) {
    // State, time and the entry flag are set before the callback, so OnStateEnter sees the new
    // state.
    state_ = state;
    normalized_ = normalizedTime;
    justEntered_ = true;
    CallBehaviours(Callback::Enter);
}

void Animator::SwitchTo(int state, float normalizedTime) {
    // Must run before Enter changes state_, because CallBehaviours picks the behaviours of the
    // current state. Before the first entry there is nothing to exit.
    if (state_ >= 0) CallBehaviours(Callback::Exit);
    Enter(state, normalizedTime);
}

void Animator::Advance(float seconds) {
    if (!controller_) return;
    if (seconds < 0) seconds = 0;  // time never runs backwards
    if (state_ < 0) Enter(controller_->defaultState, 0);
    // OnStateEnter may have asked for a Play. It is applied before `s` is bound, so the rest of
    // the step works on one state.
    ApplyPendingPlay();
    const StateDef& s = controller_->states[static_cast<std::size_t>(state_)];
    const float from = normalized_;
    // Normalized time is not wrapped: it grows past 1, and the whole part counts finished passes.
    // With length 0.4 and both speeds 1, a step of 0.1 s adds 0.25. The parser guarantees a length
    // above 0.
    normalized_ += seconds * std::max(speed, 0.0f) * s.speed / s.length;
    FireEvents(s, from, normalized_);
    MoveByRootMotion(s, from, normalized_);
    CallBehaviours(Callback::Update);
    const bool moved = TryTransitions(from, normalized_);
    // After a transition the flag belongs to the state just entered and must last until its first
    // step.
    if (!moved) justEntered_ = false;
    ApplyPendingPlay();
}

// Whether this step passed `mark`: for a looping state, each whole loop repeats it (a step
// that spans several loops counts once); right after entry the entry time itself counts.
bool Animator::PassedMark(float from, float to, float mark, bool loop) const {
    // The range is open at `from` and closed at `to`, so a mark on a step boundary counts once:
    // 0.5 is passed by 0.25 to 0.5, but not by 0.5 to 0.75. Right after entry `from` counts too.
    if (!loop) return (justEntered_ ? from <= mark : from < mark) && mark <= to;
    // Finds the first repeat of the mark after `from`. For mark 0.5 and from 1.25, floor(0.75) + 1
    // = 1 gives 1.5; from exactly 0.5 also gives 1.5, or 0.5 just after entry. Negative counts are
    // clamped, so an exit time of 3 is not met at 1 or 2.
    const float loops = justEntered_ ? std::ceil(from - mark) : std::floor(from - mark) + 1;
    const float first = mark + (loops > 0 ? loops : 0);
    return first <= to;
}

void Animator::FireEvents(const StateDef& state, float from, float to) {
    bool any = false;
    for (const animation::EventDef& e : state.events) {
        if (!PassedMark(from, to, e.normalizedTime, state.loop)) continue;
        // Raised once per call, however many events fire, to match the single decrement in
        // EndDispatch.
        if (!any) ++callbackDepth_;  // Play from a handler waits for the end of the step
        dispatching_ = any = true;
        // The removed flag and the owner are tested just before each call, so a handler can still
        // cancel later listeners in the same dispatch. Events go out in list order, not in order
        // of their times.
        for (const EventListener& l : listeners_)
            if (!l.removed && l.eventName == e.name && (!l.hasOwner || l.owner) && l.handler) l.handler();
    }
    if (any) EndDispatch();
}

void Animator::EndDispatch() {
    dispatching_ = false;
    --callbackDepth_;
    std::erase_if(listeners_, [](const EventListener& l) { return l.removed; });
    for (EventListener& l : addedWhileDispatching_) listeners_.push_back(std::move(l));
    addedWhileDispatching_.clear();
}

// A state that does not loop moves only during its one pass, as a clip would.
void Animator::MoveByRootMotion(const StateDef& state, float from, float to) {
    // For length 0.4 and a step from 0.75 to 1.25 without looping, 0.25 of the pass counts. That
    // is 0.1 s of motion, so 0.5 m/s moves 0.05 m.
    const float passed = state.loop ? to - from : std::min(to, 1.0f) - std::min(from, 1.0f);
    const bool still = state.rootMotion == Vector3::Zero() || passed <= 0;
    deltaPosition_ = still ? Vector3::Zero() : transform().rotation() * (state.rootMotion * (passed * state.length));
    if (rootMotionHandler_) {
        ++callbackDepth_;
        rootMotionHandler_(*this, deltaPosition_);
        --callbackDepth_;
    } else if (applyRootMotion && !still) transform().Translate(deltaPosition_);
}

// Inline in the step (its only caller): it runs for each transition the state may take.
[[gnu::always_inline]] inline bool Animator::ConditionsHold(const TransitionDef& t) const {
    for (const animation::ConditionDef& c : t.conditions) {
        const Value& v = values_[static_cast<std::size_t>(c.parameter)];
        if (c.mode == ConditionMode::If) {  // most conditions: a bool or a trigger
            if (!v.b) return false;
            continue;
        }
        const float number = c.type == ParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::If: holds = v.b; break;
            case ConditionMode::IfNot: holds = !v.b; break;
            case ConditionMode::Greater: holds = number > c.threshold; break;
            case ConditionMode::Less: holds = number < c.threshold; break;
            case ConditionMode::Equals: holds = v.i == c.intThreshold; break;
            case ConditionMode::NotEqual: holds = v.i != c.intThreshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const TransitionDef& t) {
    for (const animation::ConditionDef& c : t.conditions)
        if (c.mode == ConditionMode::If && c.type == ParameterType::Trigger)
            PutBool(static_cast<std::size_t>(c.parameter), false);
}

// One transition at most per step; "Any" transitions come first in the definition. Only
// those the current state may take are looked at.
bool Animator::TryTransitions(float from, float to) {
    if (state_ == stillState_ && valueChanges_ == stillAtChanges_) return false;
    const auto state = static_cast<std::size_t>(state_);
    const bool loop = controller_->states[state].loop;
    const int* first = controller_->transitionsFrom.data() + controller_->fromStart[state];
    const int* last = controller_->transitionsFrom.data() + controller_->fromStart[state + 1];
    for (const int* index = first; index != last; ++index) {
        const TransitionDef& t = controller_->transitions[static_cast<std::size_t>(*index)];
        if (t.from == animation::kAnyState && t.to == state_ && !t.canTransitionToSelf) continue;
        if (t.hasExitTime && !(loop ? PassedMark(from, to, t.exitTime, true) : to >= t.exitTime)) continue;
        if (!ConditionsHold(t)) continue;
        ConsumeTriggers(t);
        SwitchTo(t.to, 0);
        return true;
    }
    if (!controller_->waitsForTime[state]) {
        stillState_ = state_;
        stillAtChanges_ = valueChanges_;
    }
    return false;
}

}  // namespace engine
