/*
 * Gives an Animator its controller, keeps its parameter values and turns play requests into state
 * changes. A controller must be set first: it sizes the value array to its parameter list, and
 * that array and the current state are then indexed by the controller's own numbering. Calls by
 * string or kept name are resolved to an index of the right type, and a mistake is logged once and
 * ignored. Writes that change a value advance a counter, which tells the transition code whether
 * anything has moved since it last looked. Play requests made during callbacks wait in one pending
 * slot.
 */
#include "platform/animation/Animator.h"

#include <cassert>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

using animation::ParameterType;
using animation::StateDef;

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Awake() {
    // A controller already set in code wins over the path. After a failed load controller_ stays
    // null and the parameter calls by name do nothing.
    if (!controllerPath.empty() && !controller_) SetController(controllerPath);
}

void Animator::Update() { Advance(world().time().deltaTime * timeScale()); }

float Animator::timeScale() const {
    if (!timeScaleSource_) return timeScale_;
    const float scale = timeScaleSource_();
    // A source can return any number, so negatives are cut to 0 here; SetTimeScale has already
    // done this for the fixed scale.
    return scale < 0 ? 0 : scale;
}

// ---- the definition ----

bool Animator::SetController(std::string_view path) {
    animation::ControllerLoad load = animation::LoadController(path);
    if (!load) {
        log::Writef("Animator on '%s': %s", gameObject().name.c_str(), load.error.ToString().c_str());
        return false;
    }
    SetController(load.controller);
    // The overload returns nothing and keeps the old controller during a callback, so comparing
    // pointers tells whether the new one was taken; controllerPath changes only if it was.
    if (controller_ != load.controller) return false;
    controllerPath = std::string(path);
    return true;
}

void Animator::SetController(std::shared_ptr<const animation::AnimatorController> controller) {
    // The running step holds on to the old definition's states.
    const bool inStep = callbackDepth_ > 0;
    assert(!inStep && "SetController from a behaviour or an event handler");
    // With asserts compiled out the call still ends here, leaving the old definition in place.
    if (inStep) return;
    // Must run before controller_ is replaced, since state_ is an index into the old definition's
    // states.
    if (state_ >= 0) CallBehaviours(Callback::Exit);
    controller_ = std::move(controller);
    state_ = -1;
    normalized_ = 0;
    // A Play made by an Exit behaviour just above would have stored an index of the old
    // controller, which could name a different state in the new one.
    pendingPlay_ = -1;
    // A name the old controller lacked may exist in the new one, and one still wrong deserves a
    // fresh message.
    logged_.clear();
    ResetToDefaults();
    ResolveBehaviourStates();
}

void Animator::ResetToDefaults() {
    // The values are written below without the Put functions, so the change is counted here.
    // Otherwise a "nothing can fire" result remembered for the old values could still match.
    ++valueChanges_;
    values_.assign(controller_ ? controller_->parameters.size() : 0, Value{});
    if (!controller_) return;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const animation::ParameterDef& p = controller_->parameters[i];
        switch (p.type) {
            case ParameterType::Bool: values_[i].b = p.defaultBool; break;
            case ParameterType::Trigger: values_[i].b = false; break;
            case ParameterType::Float: values_[i].f = p.defaultFloat; break;
            case ParameterType::Int: values_[i].i = p.defaultInt; break;
        }
    }
}

// ---- parameters ----

int Animator::ParameterId(std::string_view name) const {
    return controller_ ? controller_->FindParameter(name) : -1;
}

// Guards the index overloads. A wrong id asserts in debug builds; in release, setters then do
// nothing and getters return false or 0.
bool Animator::IsParameter(int id, ParameterType type) const {
    const bool ok = controller_ && id >= 0 && id < static_cast<int>(values_.size()) &&
                    controller_->parameters[static_cast<std::size_t>(id)].type == type;
    assert(ok && "parameter id out of range or of another type");
    return ok;
}

bool Animator::AlreadyLogged(NameKind kind, std::string_view name) const {
    for (const auto& [loggedKind, loggedName] : logged_)
        if (loggedKind == kind && loggedName == name) return true;
    return false;
}

// Only reached on a mistake; the caller checks AlreadyLogged first, so a bad name used every
// frame costs one search, not a message.
void Animator::LogOnce(NameKind kind, std::string_view name, const std::string& message) const {
    // logged_ is mutable because the const getters also report bad names.
    logged_.emplace_back(kind, std::string(name));
    log::Writef("Animator on '%s' (%s): %s", gameObject().name.c_str(),
                controller_ ? controller_->file.c_str() : "no controller", message.c_str());
}

namespace {
const char* KindName(ParameterType type) {
    switch (type) {
        case ParameterType::Bool: return "bool";
        case ParameterType::Float: return "float";
        case ParameterType::Int: return "int";
        case ParameterType::Trigger: return "trigger";
    }
    return "?";
}
}  // namespace

// Resolves a name to an index of the wanted type. For example, SetBool("Attack") on a trigger logs
// "SetBool: 'Attack' is a trigger parameter, not a bool; ignored" and returns -1.
int Animator::Lookup(std::string_view name, ParameterType type, const char* use) const {
    if (!controller_) return -1;  // nothing to drive yet; the owner sets the controller later
    const int id = controller_->FindParameter(name);
    if (id >= 0 && controller_->parameters[static_cast<std::size_t>(id)].type == type) return id;
    // Checked before the message strings are built, so a repeated mistake builds none. The type is
    // not part of the key: one name is reported once, however many ways it is misused.
    if (AlreadyLogged(NameKind::Parameter, name)) return -1;
    const std::string quoted = "'" + std::string(name) + "'";
    const std::string problem =
        id < 0 ? "no parameter " + quoted
               : quoted + " is a " + KindName(controller_->parameters[static_cast<std::size_t>(id)].type) +
                     " parameter, not a " + KindName(type);
    LogOnce(NameKind::Parameter, name, std::string(use) + ": " + problem + "; ignored");
    return -1;
}

int Animator::LookupTrigger(std::string_view name, const char* use) const {
    return Lookup(name, ParameterType::Trigger, use);
}

void Animator::SetBool(int id, bool value) {
    if (IsParameter(id, ParameterType::Bool)) PutBool(static_cast<std::size_t>(id), value);
}
bool Animator::GetBool(int id) const {
    return IsParameter(id, ParameterType::Bool) && values_[static_cast<std::size_t>(id)].b;
}
void Animator::SetFloat(int id, float value) {
    if (IsParameter(id, ParameterType::Float)) PutFloat(static_cast<std::size_t>(id), value);
}
float Animator::GetFloat(int id) const {
    return IsParameter(id, ParameterType::Float) ? values_[static_cast<std::size_t>(id)].f : 0.0f;
}
void Animator::SetInteger(int id, int value) {
    if (IsParameter(id, ParameterType::Int)) PutInt(static_cast<std::size_t>(id), value);
}
int Animator::GetInteger(int id) const {
    return IsParameter(id, ParameterType::Int) ? values_[static_cast<std::size_t>(id)].i : 0;
}
void Animator::SetTrigger(int id) {
    // Triggers share the bool slot, so setting one that is already set counts as no change.
    if (IsParameter(id, ParameterType::Trigger)) PutBool(static_cast<std::size_t>(id), true);
}
void Animator::ResetTrigger(int id) {
    if (IsParameter(id, ParameterType::Trigger)) PutBool(static_cast<std::size_t>(id), false);
}
bool Animator::IsTriggerSet(int id) const {
    return IsParameter(id, ParameterType::Trigger) && values_[static_cast<std::size_t>(id)].b;
}

// The index is searched again only when the controller's serial differs from the remembered one. A
// ParameterName shared by animators with different controllers therefore stays correct, but
// searches at each switch between them.
int Animator::KeptId(ParameterName& name, ParameterType type) const {
    if (!controller_) return -1;
    if (name.controllerSerial_ != controller_->serial) {
        name.controllerSerial_ = controller_->serial;
        name.id_ = controller_->FindParameter(name.name_);
    }
    const int id = name.id_;
    // The kept index says nothing about type, so that is tested on every call.
    return id >= 0 && controller_->parameters[static_cast<std::size_t>(id)].type == type ? id : -1;
}

void Animator::SetBool(ParameterName& name, bool value) {
    if (const int id = KeptId(name, ParameterType::Bool); id >= 0)
        PutBool(static_cast<std::size_t>(id), value);
    else
        SetBool(name.name(), value);
}
bool Animator::GetBool(ParameterName& name) const {
    if (const int id = KeptId(name, ParameterType::Bool); id >= 0) return values_[static_cast<std::size_t>(id)].b;
    return GetBool(name.name());
}
void Animator::SetFloat(ParameterName& name, float value) {
    if (const int id = KeptId(name, ParameterType::Float); id >= 0)
        PutFloat(static_cast<std::size_t>(id), value);
    else
        SetFloat(name.name(), value);
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int id = Lookup(name, ParameterType::Bool, "SetBool"); id >= 0) SetBool(id, value);
}
bool Animator::GetBool(std::string_view name) const {
    const int id = Lookup(name, ParameterType::Bool, "GetBool");
    return id >= 0 && GetBool(id);
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int id = Lookup(name, ParameterType::Float, "SetFloat"); id >= 0) SetFloat(id, value);
}
float Animator::GetFloat(std::string_view name) const {
    const int id = Lookup(name, ParameterType::Float, "GetFloat");
    return id >= 0 ? GetFloat(id) : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int id = Lookup(name, ParameterType::Int, "SetInteger"); id >= 0) SetInteger(id, value);
}
int Animator::GetInteger(std::string_view name) const {
    const int id = Lookup(name, ParameterType::Int, "GetInteger");
    return id >= 0 ? GetInteger(id) : 0;
}
void Animator::SetTrigger(std::string_view name) {
    if (int id = LookupTrigger(name, "SetTrigger"); id >= 0) SetTrigger(id);
}
void Animator::ResetTrigger(std::string_view name) {
    if (int id = LookupTrigger(name, "ResetTrigger"); id >= 0) ResetTrigger(id);
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const int id = LookupTrigger(name, "IsTriggerSet");
    return id >= 0 && IsTriggerSet(id);
}

// ---- state ----

std::string_view Animator::currentStateName() const {
    return state_ >= 0 ? std::string_view(controller_->states[static_cast<std::size_t>(state_)].name)
                       : std::string_view();
}

// The state_ test keeps IsName("") false before any state is entered, when the current name is
// also empty.
bool Animator::IsName(std::string_view stateName) const { return state_ >= 0 && currentStateName() == stateName; }

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    AnimatorStateInfo info;
    if (state_ < 0) return info;
    const StateDef& s = controller_->states[static_cast<std::size_t>(state_)];
    info.index = state_;
    info.name = s.name;
    info.normalizedTime = normalized_;
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

// A state of length 2 at normalized time 0.25 gives 0.5 seconds.
float Animator::stateSeconds() const {
    return state_ >= 0 ? normalized_ * controller_->states[static_cast<std::size_t>(state_)].length : 0.0f;
}

int Animator::StateIdForPlay(std::string_view state) const {
    const int index = controller_ ? controller_->FindState(state) : -1;
    if (index < 0 && controller_ && !AlreadyLogged(NameKind::State, state))
        LogOnce(NameKind::State, state, "Play: no state '" + std::string(state) + "'; ignored");
    return index;
}

void Animator::Play(std::string_view state) {
    if (const int index = StateIdForPlay(state); index >= 0) PlayNow(index, 0, /*restartSame=*/false);
}

void Animator::Play(std::string_view state, float normalizedTime) {
    // A negative start time is raised to 0; there is no upper limit here.
    if (const int index = StateIdForPlay(state); index >= 0)
        PlayNow(index, normalizedTime < 0 ? 0 : normalizedTime, /*restartSame=*/true);
}

// During a callback the request is only stored, and a later one overwrites it. The same-state test
// waits until the request is applied: if state 2 is current and a behaviour asks for 3 and then 2
// without a time, 2 is pending and nothing restarts.
void Animator::PlayNow(int state, float normalizedTime, bool restartSame) {
    if (callbackDepth_ > 0) {
        pendingPlay_ = state;
        pendingPlayTime_ = normalizedTime;
        pendingPlayRestart_ = restartSame;
        return;
    }
    if (state == state_ && !restartSame) return;
    SwitchTo(state, normalizedTime);
}

void Animator::ApplyPendingPlay() {
    if (pendingPlay_ < 0) return;
    const int state = pendingPlay_;
    // Cleared before PlayNow, so that a request stored while it runs is kept for later instead of
    // being wiped.
    pendingPlay_ = -1;
    PlayNow(state, pendingPlayTime_, pendingPlayRestart_);
}

}  // namespace engine
