#pragma once
// Runs one animation state machine (an AnimatorController definition) on a scene object:
// parameter values, the current state and its time, the behaviours attached to states, and
// the events of states. The AI's decisions and each character model use one.
//
//   auto* anim = object->AddComponent<engine::Animator>();
//   anim->SetController("animators/Character");
//   anim->SetTrigger("Attack");                       // by name: a short linear search
//   const int dead = anim->ParameterId("Dead");       // hot paths: look up once ...
//   anim->SetBool(dead, true);                        // ... then set by index
//
// Each frame the Animator steps by the engine's scaled frame time × SetTimeScale (or the
// time-scale source) × speed × the state's own speed. A step allocates nothing. Unknown
// parameter or state names are logged once per animator and ignored; getters then return
// false / 0. Transitions are immediate (no cross-fades); triggers stay set until a transition
// that tests them fires or ResetTrigger clears them.
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace engine {

// A parameter name that game code sets or reads every frame: its index is looked up once per
// controller instead of at every call. Keep one per use (a member of the component):
//   engine::ParameterName velocity_{"velocity"};
//   anim->SetFloat(velocity_, v);
class ParameterName {
public:
    constexpr explicit ParameterName(std::string_view name) : name_(name) {}
    std::string_view name() const { return name_; }

private:
    friend class Animator;
    std::string_view name_;
    std::uint64_t controllerSerial_ = 0;  // the definition `id_` is for; 0 for none yet
    int id_ = -1;
};

class Animator : public Component {
public:
    // ---- editor values ----
    std::string controllerPath;  // data field "controller": "animators/Character"; loaded in Awake
    float speed = 1;
    // When set and no root-motion handler is installed, the state's root motion moves this
    // object. Our procedural models define root motion per state ("rootMotion"), usually none.
    bool applyRootMotion = false;

    Animator();
    ~Animator() override;

    void Awake() override;
    void Update() override;

    // ---- the definition ----
    // Loads (once per path, shared) and starts over from the default state. False, with a
    // logged error naming the file, state and field, when the file is missing or bad.
    // Not from a behaviour or an event handler (asserts and keeps the old controller).
    bool SetController(std::string_view path);
    void SetController(std::shared_ptr<const animation::AnimatorController> controller);
    const animation::AnimatorController* definition() const { return controller_.get(); }
    bool HasController() const { return controller_ != nullptr; }

    // ---- parameters ----
    int ParameterId(std::string_view name) const;  // -1 when there is none
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    bool IsTriggerSet(std::string_view name) const;
    bool IsTriggerSet(int id) const;
    // The same by a name whose index is kept (a missing or mistyped name is handled, and
    // logged, as by the string overloads).
    void SetBool(ParameterName& name, bool value);
    bool GetBool(ParameterName& name) const;
    void SetFloat(ParameterName& name, float value);

    // ---- state ----
    // Before the first step the machine has entered no state: name empty, index -1.
    int currentState() const { return state_; }
    std::string_view currentStateName() const;
    float normalizedTime() const { return normalized_; }
    bool IsName(std::string_view stateName) const;
    AnimatorStateInfo GetCurrentStateInfo() const;
    // Seconds spent in the current state at its own speed (normalizedTime × length).
    float stateSeconds() const;

    // Enters `state` unless the machine is already in it.
    void Play(std::string_view state);
    // Enters `state` at `normalizedTime`, restarting it if it is the current one.
    void Play(std::string_view state, float normalizedTime);

    // ---- time ----
    // Multiplies the engine frame time (the match passes its speed: 0 freezes the machine).
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    float timeScale() const;
    // Read once per frame instead of the fixed scale when set (empty: back to the fixed scale).
    void SetTimeScaleSource(std::function<float()> source) { timeScaleSource_ = std::move(source); }
    // One step of `seconds` of this animator's clock (speed and state speed still apply).
    // Update calls it; tests and tools may call it directly.
    void Advance(float seconds);

    // ---- behaviours ----
    // Creates a T attached to `state`, owned by this animator. It may be added before the
    // controller is set; a name the controller does not have is logged and never called.
    // A behaviour added while its state is current gets no OnStateEnter for that visit.
    template <class T, class... Args>
    T* AddBehaviour(std::string_view state, Args&&... args) {
        static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachBehaviour(state, std::move(owned));
        return raw;
    }
    // The first attached behaviour of type T, or nullptr.
    template <class T>
    T* GetBehaviour() const {
        for (const auto& slot : behaviours_)
            if (auto* t = dynamic_cast<T*>(slot.behaviour.get())) return t;
        return nullptr;
    }

    // ---- animation events ----
    // Calls `handler` whenever an event called `eventName` fires. With an owner, the handler
    // is skipped once the owner has been destroyed. Returns an id for RemoveEventListener.
    int AddEventListener(std::string eventName, std::function<void()> handler);
    int AddEventListener(Component& owner, std::string eventName, std::function<void()> handler);
    void RemoveEventListener(int id);

    // ---- root motion ----
    // Called every step with the state's root motion of that step (world space, often zero)
    // instead of applying it; the caught-body motion hooks in here.
    void SetRootMotionHandler(std::function<void(Animator&, Vector3)> handler) {
        rootMotionHandler_ = std::move(handler);
    }
    Vector3 deltaPosition() const { return deltaPosition_; }

private:
    union Value {
        bool b;
        float f;
        int i;
    };
    struct BehaviourSlot {
        std::string stateName;
        int state = -1;
        std::unique_ptr<StateMachineBehaviour> behaviour;
    };
    struct EventListener {
        int id = 0;
        std::string eventName;
        bool hasOwner = false;
        Handle<Component> owner;
        std::function<void()> handler;
        bool removed = false;
    };
    enum class Callback { Enter, Update, Exit };

    // Parameter writes, counting real changes: transitions whose answer can only change with
    // the parameters are not looked at again while they stand still.
    void PutBool(std::size_t id, bool value) {
        if (values_[id].b == value) return;
        values_[id].b = value;
        ++valueChanges_;
    }
    void PutFloat(std::size_t id, float value) {
        if (std::bit_cast<std::uint32_t>(values_[id].f) == std::bit_cast<std::uint32_t>(value)) return;
        values_[id].f = value;
        ++valueChanges_;
    }
    void PutInt(std::size_t id, int value) {
        if (values_[id].i == value) return;
        values_[id].i = value;
        ++valueChanges_;
    }

    void AttachBehaviour(std::string_view state, std::unique_ptr<StateMachineBehaviour> behaviour);
    void ResolveBehaviourStates();
    void ResetToDefaults();

    // Name lookups for the string overloads: -1 (logged once) when missing or of another type.
    int Lookup(std::string_view name, animation::ParameterType type, const char* use) const;
    int LookupTrigger(std::string_view name, const char* use) const;
    // The kept index of `name` when it is a parameter of `type`, else -1.
    int KeptId(ParameterName& name, animation::ParameterType type) const;
    bool IsParameter(int id, animation::ParameterType type) const;
    enum class NameKind : char { Parameter, State };
    bool AlreadyLogged(NameKind kind, std::string_view name) const;
    void LogOnce(NameKind kind, std::string_view name, const std::string& message) const;

    void Enter(int state, float normalizedTime);
    void SwitchTo(int state, float normalizedTime);
    void CallBehaviours(Callback callback);
    void FireEvents(const animation::StateDef& state, float from, float to);
    void EndDispatch();
    void MoveByRootMotion(const animation::StateDef& state, float from, float to);
    bool TryTransitions(float from, float to);
    bool ConditionsHold(const animation::TransitionDef& t) const;
    void ConsumeTriggers(const animation::TransitionDef& t);
    bool PassedMark(float from, float to, float mark, bool loop) const;
    int StateIdForPlay(std::string_view state) const;
    void PlayNow(int state, float normalizedTime, bool restartSame);
    void ApplyPendingPlay();

    std::shared_ptr<const animation::AnimatorController> controller_;
    std::vector<Value> values_;
    std::uint64_t valueChanges_ = 0;
    // The state and parameters as of the last step in which no transition could fire, for a
    // state with no exit times: the same again cannot fire either.
    int stillState_ = -1;
    std::uint64_t stillAtChanges_ = 0;
    int state_ = -1;
    float normalized_ = 0;
    bool justEntered_ = false;  // the next step also counts marks at the entry time itself
    int callbackDepth_ = 0;     // Play inside callbacks is deferred to the end of the step
    int pendingPlay_ = -1;
    float pendingPlayTime_ = 0;
    bool pendingPlayRestart_ = false;

    float timeScale_ = 1;
    std::function<float()> timeScaleSource_;
    std::vector<BehaviourSlot> behaviours_;
    std::vector<EventListener> listeners_;
    std::vector<EventListener> addedWhileDispatching_;
    bool dispatching_ = false;
    int nextListenerId_ = 1;
    std::function<void(Animator&, Vector3)> rootMotionHandler_;
    Vector3 deltaPosition_;
    mutable std::vector<std::pair<NameKind, std::string>> logged_;  // reported names (error path only)
};

}  // namespace engine
