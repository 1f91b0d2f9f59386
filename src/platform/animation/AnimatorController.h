#pragma once
// An animation state machine as plain data: parameters, states, transitions and the default
// state, read from a JSON file under assets/animators/ and checked once when it is loaded.
// Names are resolved to indices at load, so an Animator never looks a name up per frame.
//
// File format ("animators/Character.json"):
//   { "parameters":  [ { "name": "Dead", "type": "bool", "default": false }, ... ],
//     "defaultState": "Idle",                       // optional: the first state otherwise
//     "walkSpeedParameter": "velocity",             // optional float that scales the walk bob
//     "states": [ { "name": "Attack", "length": 0.4, "loop": false, "speed": 1,
//                   "motion": "swing", "rootMotion": [0, 0, -0.5],
//                   "events": [ { "name": "Hit", "time": 0.5 } ] }, ... ],
//     "transitions": [ { "from": "Any", "to": "Attack", "exitTime": 0.9,
//                        "canTransitionToSelf": false,
//                        "conditions": [ { "parameter": "Attack", "mode": "If" } ] }, ... ] }
// Parameter types: "bool", "float", "int", "trigger". Condition modes: "If" / "IfNot" (bools and
// triggers), "Greater" / "Less" with a "threshold" (floats and ints), "Equals" / "NotEqual" with
// an integer "threshold" (ints). Motions: "none", "bob", "swing", "spin", "hop", "lie".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector3.h"

namespace engine::animation {

enum class ParameterType { Bool, Float, Int, Trigger };

struct ParameterDef {
    std::string name;
    ParameterType type = ParameterType::Bool;
    bool defaultBool = false;  // bools; triggers always start unset
    float defaultFloat = 0;
    int defaultInt = 0;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct ConditionDef {
    int parameter = -1;  // index into AnimatorController::parameters
    ParameterType type = ParameterType::Bool;  // the parameter's, at hand for each step's test
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;  // Greater / Less (floats and ints)
    int intThreshold = 0;  // Equals / NotEqual
};

// The procedural motion a model shows while in a state (ProceduralPose plays it).
enum class PoseMotion { None, Bob, Swing, Spin, Hop, Lie };

// An event fires once each time the state's normalized time passes `normalizedTime`.
struct EventDef {
    std::string name;
    float normalizedTime = 0;
};

struct StateDef {
    std::string name;
    float length = 1;  // seconds of one pass at speed 1
    bool loop = true;
    float speed = 1;
    PoseMotion motion = PoseMotion::None;
    // Metres per second in the animator object's local space; a state that does not loop moves
    // only during its one pass.
    Vector3 rootMotion;
    std::vector<EventDef> events;
};

inline constexpr int kAnyState = -1;

struct TransitionDef {
    int from = kAnyState;  // state index, or kAnyState
    int to = 0;
    std::vector<ConditionDef> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 0;  // normalized time of the source state
    // Only for "Any" transitions: whether they may re-enter the state the machine is in.
    bool canTransitionToSelf = false;
};

struct AnimatorController {
    std::string file;  // the resource path it was read from (for messages)
    std::uint64_t serial = 0;  // unique among the definitions read in this process, from 1
    std::vector<ParameterDef> parameters;
    std::vector<StateDef> states;
    // Any-state transitions first, then each state's own, each group in file order: the first
    // one whose conditions hold wins.
    std::vector<TransitionDef> transitions;
    // The transitions a state may take, indices into `transitions` in their order (the Any
    // ones, then its own): those of state s are transitionsFrom[fromStart[s] .. fromStart[s + 1]).
    std::vector<int> transitionsFrom;
    std::vector<int> fromStart;
    // Per state: whether a transition it may take waits for an exit time (its answer then
    // changes with time alone, not only with the parameters).
    std::vector<std::uint8_t> waitsForTime;
    int defaultState = 0;
    int walkSpeedParameter = -1;  // float parameter scaling the "bob" motion; -1: full bob

    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
};

// A load failure, naming the file, the place in it ("state 'Run'") and the field.
struct ControllerError {
    std::string file;
    std::string where;
    std::string field;
    std::string message;
    std::string ToString() const;
};

struct ControllerLoad {
    std::shared_ptr<const AnimatorController> controller;  // null on failure
    ControllerError error;
    explicit operator bool() const { return controller != nullptr; }
};

// Parses and checks a controller from text; `fileName` is used in messages.
ControllerLoad ParseController(std::string_view fileName, std::string_view text);
// Loads the resource `path` ("animators/Character") once; later calls share the same
// definition. Failures are not cached, so a fixed file loads on the next call.
ControllerLoad LoadController(std::string_view path);
// Forgets loaded definitions (after assets changed on disk). Animators keep theirs.
void ClearControllerCache();

std::string_view MotionName(PoseMotion motion);

}  // namespace engine::animation
