// Reads controller files into definitions. Every check happens here, once, so the Animator can
// trust indices and types. The first problem found stops the load and names its place.
#include <nlohmann/json.hpp>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "platform/animation/AnimatorController.h"
#include "platform/data/FieldReaders.h"
#include "platform/data/JsonText.h"

namespace engine::animation {
namespace {

using Json = nlohmann::json;

// One row pairs the spelling used in a file with its enumerator. ReadMode compares the names
// exactly, so "if" does not match "If".
struct NamedMode {
    std::string_view name;
    ConditionMode mode;
};
// A new mode needs more than a row here: ReadMode spells out the accepted names in its message and
// decides which parameter types the mode fits, ReadThreshold decides whether it takes a threshold,
// and the Animator's ConditionsHold must evaluate it.
constexpr NamedMode kModes[] = {
    {"If", ConditionMode::If},           {"IfNot", ConditionMode::IfNot},
    {"Greater", ConditionMode::Greater}, {"Less", ConditionMode::Less},
    {"Equals", ConditionMode::Equals},   {"NotEqual", ConditionMode::NotEqual},
};

struct NamedMotion {
    std::string_view name;
    PoseMotion motion;
};
// These spellings are repeated in ReadMotion's error text and in MotionName, which maps the other
// way, so the three have to change together.
constexpr NamedMotion kMotions[] = {
    {"none", PoseMotion::None}, {"bob", PoseMotion::Bob}, {"swing", PoseMotion::Swing},
    {"spin", PoseMotion::Spin}, {"hop", PoseMotion::Hop}, {"lie", PoseMotion::Lie},
};

// Gives the file format's spelling of a type, for messages. The four enumerators all return inside
// the switch, so "?" could come only from a value outside the enum.
std::string_view TypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Bool: return "bool";
        case ParameterType::Float: return "float";
        case ParameterType::Int: return "int";
        case ParameterType::Trigger: return "trigger";
    }
    return "?";
}

// Words the offending value for the "got ..." part of a message. A string is inserted unescaped,
// because ControllerError::ToString passes the finished text through PrintableText. Arrays and
// objects are only named, which keeps the message short however large they are.
std::string Describe(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::string: return "the string \"" + j.get<std::string>() + "\"";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        case Json::value_t::number_float: return "the number " + j.dump();
        // Signed and unsigned integers have value types of their own in nlohmann::json and arrive
        // here.
        default: return "the number " + j.dump();
    }
}

// %g drops trailing zeros, so a limit of 0 reads "0" where std::to_string would give "0.000000".
std::string FormatNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// The reader's own words ("parse error at line 3, column 14: ...") without its exception tag.
std::string Reason(std::string_view what) {
    // The library's messages start with a tag such as "[json.exception.parse_error.101] ". The
    // text after the first "] " is kept, and a message without that mark is returned whole.
    const std::size_t tag = what.find("] ");
    return std::string(tag == std::string_view::npos ? what : what.substr(tag + 2));
}

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// Builds one definition from one text. The Read functions return true to go on and false once Fail
// has recorded the problem, and each caller passes false straight up, so the first error is the
// one reported. An optional key that is absent leaves the default from the definition struct in
// place. A Parser serves for a single Run, which moves the result out.
class Parser {
public:
    // out_ is already allocated by its member initialiser when this body runs. The file name goes
    // into the error at once, so Fail has only the other three fields to fill.
    explicit Parser(std::string_view file) { out_->file = std::string(file); error_.file = out_->file; }

    // On failure the caller gets a null controller and the error, and the partly filled definition
    // goes away with the Parser. On success the definition is handed over as pointer to const, so
    // holders of the result cannot change it.
    ControllerLoad Run(std::string_view text) {
        Json root;
        try {
            root = data::ParseJson(text, /*ignoreComments=*/true);
        } catch (const Json::exception& e) {  // a syntax error, or a number out of range (1e400)
            Fail("", "", "is not valid JSON: " + Reason(e.what()));
            return {nullptr, error_};
        }
        // This runs outside the try block, so the readers below test a value's type before they
        // convert it: nlohmann::json throws when asked for a string or number that is not there.
        if (!Read(root)) return {nullptr, error_};
        return {std::move(out_), {}};
    }

private:

    // A list longer than kMaxListEntries (FieldReaders.h) is refused like a list of the wrong type.
    bool TooLong(const Json& list, const std::string& where, const char* field) {
        // Exactly kMaxListEntries entries still pass. Callers test is_array first, because size()
        // also answers for other types, giving 1 for a string. Unlike the Read functions, true
        // here means the list was refused.
        if (list.size() <= kMaxListEntries) return false;
        Fail(where, field, "holds " + std::to_string(list.size()) + " entries; at most " + std::to_string(kMaxListEntries));
        return true;
    }

    // Always returns false, so a check can record its error and leave in one statement: return
    // Fail(...). An empty `where` or `field` is left out of the message by
    // ControllerError::ToString.
    bool Fail(std::string where, std::string field, std::string message) {
        error_.where = std::move(where);
        error_.field = std::move(field);
        error_.message = std::move(message);
        return false;
    }

    // Rejects keys the format does not know: a misspelt key would otherwise be ignored silently.
    bool OnlyKeys(const Json& obj, std::initializer_list<std::string_view> keys, const std::string& where) {
        // The value must already be known to be an object, since key() throws on an iterator into
        // anything else.
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known = false;
            for (std::string_view k : keys) known = known || it.key() == k;
            if (!known) return Fail(where, it.key(), "is not a known field");
        }
        return true;
    }

    bool Read(const Json& root) {
        if (!root.is_object()) return Fail("", "", "must be an object, got " + Describe(root));
        if (!OnlyKeys(root, {"parameters", "states", "transitions", "defaultState", "walkSpeedParameter"}, ""))
            return false;
        // The order matters, and || stops at the first failure. States come before the default
        // state, parameters before the walk speed parameter, and both before transitions, because
        // the later readers turn names into indices by searching the lists read so far.
        if (!ReadParameters(root) || !ReadStates(root) || !ReadDefaultState(root) || !ReadWalkSpeedParameter(root) ||
            !ReadTransitions(root))
            return false;
        // Needs the final order of the transitions and the complete list of states, so it comes
        // after all the readers.
        IndexTransitionsByState();
        // One counter is shared by all parsers in the process, and being atomic it gives distinct
        // numbers even to parses on different threads. Incrementing before the assignment makes
        // the first serial 1. A file that fails returns earlier and uses up no number.
        static std::atomic<std::uint64_t> serials{0};
        out_->serial = ++serials;
        return true;
    }

    // ---- parameters ----
    bool ReadParameters(const Json& root) {
        // A controller without parameters is valid. The test also has to come before
        // root["parameters"], because operator[] on a const object requires the key to exist.
        if (!root.contains("parameters")) return true;
        const Json& list = root["parameters"];
        if (!list.is_array()) return Fail("", "parameters", "must be an array, got " + Describe(list));
        if (TooLong(list, "", "parameters")) return false;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!ReadParameter(list[i], "parameters[" + std::to_string(i) + "]")) return false;
        return true;
    }

    // `where` is taken by value because it changes on the way: errors before the name is read say
    // "parameters[2]", later ones say "parameter 'Dead'".
    bool ReadParameter(const Json& p, std::string where) {
        if (!p.is_object()) return Fail(where, "", "must be an object, got " + Describe(p));
        if (!OnlyKeys(p, {"name", "type", "default"}, where)) return false;
        ParameterDef def;
        if (!ReadName(p, where, def.name)) return false;
        where = "parameter " + Quoted(def.name);
        // The new definition is not in the list yet, so this finds only earlier ones. Names must
        // be unique because FindParameter returns the first match, which would leave a second
        // parameter of the same name out of reach.
        if (out_->FindParameter(def.name) >= 0) return Fail(where, "name", "is used by another parameter");
        if (!p.contains("type") || !p["type"].is_string())
            return Fail(where, "type", "must be one of \"bool\", \"float\", \"int\", \"trigger\"");
        const std::string type = p["type"].get<std::string>();
        if (type == "bool") def.type = ParameterType::Bool;
        else if (type == "float") def.type = ParameterType::Float;
        else if (type == "int") def.type = ParameterType::Int;
        else if (type == "trigger") def.type = ParameterType::Trigger;
        else return Fail(where, "type", "must be one of \"bool\", \"float\", \"int\", \"trigger\", got " + Describe(p["type"]));
        // The type has to be settled by now, since ReadDefault uses it to decide which values are
        // acceptable and which default field to fill.
        if (p.contains("default") && !ReadDefault(p["default"], where, def)) return false;
        out_->parameters.push_back(std::move(def));
        return true;
    }

    bool ReadDefault(const Json& v, const std::string& where, ParameterDef& def) {
        switch (def.type) {
            case ParameterType::Bool:
                if (!v.is_boolean()) return Fail(where, "default", "must be a boolean, got " + Describe(v));
                def.defaultBool = v.get<bool>();
                return true;
            case ParameterType::Float:
                // Integers count as numbers, so a float parameter may have the default 1 as well
                // as 1.0.
                if (!v.is_number()) return Fail(where, "default", "must be a number, got " + Describe(v));
                def.defaultFloat = v.get<float>();
                return true;
            case ParameterType::Int:
                // The way the number is written decides: 2 is accepted, while 2.0 is a
                // floating-point value to the JSON library and is refused.
                if (!v.is_number_integer()) return Fail(where, "default", "must be an integer, got " + Describe(v));
                def.defaultInt = v.get<int>();
                return true;
            case ParameterType::Trigger:
                // An explicit false agrees with how a trigger starts and is accepted; true, or a
                // value that is not a boolean, is an error.
                if (!v.is_boolean() || v.get<bool>())
                    return Fail(where, "default", "a trigger always starts unset; leave the default out");
                return true;
        }
        return true;
    }

    // ---- states ----
    bool ReadStates(const Json& root) {
        // At least one state is required because defaultState starts as 0 and the Animator indexes
        // the state list with it when it first advances.
        if (!root.contains("states")) return Fail("", "states", "is missing: a controller needs at least one state");
        const Json& list = root["states"];
        if (!list.is_array() || list.empty())
            return Fail("", "states", "must be a non-empty array, got " + Describe(list));
        if (TooLong(list, "", "states")) return false;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!ReadState(list[i], "states[" + std::to_string(i) + "]")) return false;
        return true;
    }

    // Appends one state. Since entries are appended in file order and a bad one ends the load, a
    // state's index is its position in the "states" array.
    bool ReadState(const Json& s, std::string where) {
        if (!s.is_object()) return Fail(where, "", "must be an object, got " + Describe(s));
        if (!OnlyKeys(s, {"name", "length", "loop", "speed", "motion", "rootMotion", "events"}, where)) return false;
        StateDef def;
        if (!ReadName(s, where, def.name)) return false;
        where = "state " + Quoted(def.name);
        // ReadTransition takes "Any" as the wildcard before it searches the states, so a state of
        // that name could never be the source of a transition. Only this exact spelling is
        // reserved.
        if (def.name == "Any") return Fail(where, "name", "\"Any\" is reserved for transitions from any state");
        if (out_->FindState(def.name) >= 0) return Fail(where, "name", "is used by another state");
        // Zero is excluded because Animator::Advance divides by the length.
        if (!ReadNumber(s, "length", where, def.length, /*min=*/0, /*minIncluded=*/false)) return false;
        // A speed of 0 is allowed and holds the state's normalized time still. Negative speeds are
        // refused, so time within a state does not run backwards, which the Animator's test for
        // passed marks relies on.
        if (!ReadNumber(s, "speed", where, def.speed, 0, true)) return false;
        if (!ReadBool(s, "loop", where, def.loop)) return false;
        if (!ReadMotion(s, where, def.motion)) return false;
        if (!ReadVector(s, "rootMotion", where, def.rootMotion)) return false;
        if (!ReadEvents(s, where, def.events)) return false;
        out_->states.push_back(std::move(def));
        return true;
    }

    bool ReadMotion(const Json& s, const std::string& where, PoseMotion& out) {
        if (!s.contains("motion")) return true;
        const Json& v = s["motion"];
        // A value that is not a string skips the search and ends in the same error as an unknown
        // name.
        if (v.is_string())
            for (const NamedMotion& m : kMotions)
                if (v.get<std::string>() == m.name) {
                    out = m.motion;
                    return true;
                }
        return Fail(where, "motion",
                    "must be one of \"none\", \"bob\", \"swing\", \"spin\", \"hop\", \"lie\", got " + Describe(v));
    }

    bool ReadEvents(const Json& s, const std::string& where, std::vector<EventDef>& out) {
        if (!s.contains("events")) return true;
        const Json& list = s["events"];
        if (!list.is_array()) return Fail(where, "events", "must be an array, got " + Describe(list));
        if (TooLong(list, where, "events")) return false;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& e = list[i];
            // Names the entry inside its state, so a message can read: state 'Attack': field
            // 'events[0].time'. OnlyKeys reports the bare key, which is why unknown keys are
            // checked by hand just below.
            const std::string field = "events[" + std::to_string(i) + "]";
            if (!e.is_object()) return Fail(where, field, "must be an object, got " + Describe(e));
            for (auto it = e.begin(); it != e.end(); ++it)
                if (it.key() != "name" && it.key() != "time") return Fail(where, field + "." + it.key(), "is not a known field");
            EventDef def;
            if (!e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty())
                return Fail(where, field + ".name", "must be a non-empty string");
            def.name = e["name"].get<std::string>();
            if (!e.contains("time") || !e["time"].is_number())
                return Fail(where, field + ".time", "must be a normalized time from 0 to 1");
            def.normalizedTime = e["time"].get<float>();
            // Both ends are valid and differ in a looping state: entered at 0, an event at 0 fires
            // on entry and again at 1, 2 and so on, while one at 1 fires first when normalized
            // time reaches 1.
            if (def.normalizedTime < 0 || def.normalizedTime > 1)
                return Fail(where, field + ".time", "must be a normalized time from 0 to 1, got " + Describe(e["time"]));
            out.push_back(std::move(def));
        }
        return true;
    }

    bool ReadDefaultState(const Json& root) {
        if (!root.contains("defaultState")) return true;
        const Json& v = root["defaultState"];
        // A value that is not a string becomes -1, the same as a name that is not found, so one
        // check covers both.
        const int index = v.is_string() ? out_->FindState(v.get<std::string>()) : -1;
        if (index < 0) return Fail("", "defaultState", "must name a state, got " + Describe(v));
        out_->defaultState = index;
        return true;
    }

    bool ReadWalkSpeedParameter(const Json& root) {
        if (!root.contains("walkSpeedParameter")) return true;
        const Json& v = root["walkSpeedParameter"];
        const int index = v.is_string() ? out_->FindParameter(v.get<std::string>()) : -1;
        // The index is tested first; with -1 the lookup in the parameter list would be out of
        // range.
        if (index < 0 || out_->parameters[static_cast<std::size_t>(index)].type != ParameterType::Float)
            return Fail("", "walkSpeedParameter", "must name a float parameter, got " + Describe(v));
        out_->walkSpeedParameter = index;
        return true;
    }

    // ---- transitions ----
    bool ReadTransitions(const Json& root) {
        if (!root.contains("transitions")) return true;
        const Json& list = root["transitions"];
        if (!list.is_array()) return Fail("", "transitions", "must be an array, got " + Describe(list));
        if (TooLong(list, "", "transitions")) return false;
        // Two lists put the "Any" transitions first and keep file order within each group, which
        // sets priority because the Animator takes the first transition that holds. For example,
        // Idle->Run, Any->Dead, Run->Idle, Any->Hit is stored as Any->Dead, Any->Hit, Idle->Run,
        // Run->Idle.
        std::vector<TransitionDef> fromAny, fromStates;
        for (std::size_t i = 0; i < list.size(); ++i) {
            TransitionDef def;
            if (!ReadTransition(list[i], i, def)) return false;
            (def.from == kAnyState ? fromAny : fromStates).push_back(std::move(def));
        }
        for (auto& t : fromAny) out_->transitions.push_back(std::move(t));
        for (auto& t : fromStates) out_->transitions.push_back(std::move(t));
        return true;
    }

    // Lays the lists of all states end to end in transitionsFrom. With two states and the
    // transitions 0: Any->1, 1: 0->1 and 2: 1->0, transitionsFrom becomes 0, 1, 0, 2 and fromStart
    // becomes 0, 2, 4. State 1 therefore owns positions 2 and 3, and the "Any" transition appears
    // once for each state.
    void IndexTransitionsByState() {
        const auto& all = out_->transitions;
        for (std::size_t s = 0; s < out_->states.size(); ++s) {
            out_->fromStart.push_back(static_cast<int>(out_->transitionsFrom.size()));
            bool waits = false;
            for (std::size_t i = 0; i < all.size(); ++i) {
                if (all[i].from != kAnyState && all[i].from != static_cast<int>(s)) continue;
                out_->transitionsFrom.push_back(static_cast<int>(i));
                // One exit time is enough to set the flag. TryTransitions goes by it: a state
                // without the flag is not searched again until a parameter value changes, so a
                // missed exit time here would leave that transition waiting.
                waits = waits || all[i].hasExitTime;
            }
            out_->waitsForTime.push_back(waits ? 1 : 0);
        }
        // The closing entry gives the last state an end, so fromStart has one element more than
        // there are states.
        out_->fromStart.push_back(static_cast<int>(out_->transitionsFrom.size()));
    }

    // `index` is the entry's position in the file, not in the reordered list, so messages point to
    // where the author of the file will look.
    bool ReadTransition(const Json& t, std::size_t index, TransitionDef& def) {
        std::string where = "transitions[" + std::to_string(index) + "]";
        if (!t.is_object()) return Fail(where, "", "must be an object, got " + Describe(t));
        if (!OnlyKeys(t, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"}, where)) return false;
        if (!t.contains("from") || !t["from"].is_string()) return Fail(where, "from", "must name a state or \"Any\"");
        if (!t.contains("to") || !t["to"].is_string()) return Fail(where, "to", "must name a state");
        const std::string from = t["from"].get<std::string>(), to = t["to"].get<std::string>();
        where += " (" + from + " -> " + to + ")";
        def.from = from == "Any" ? kAnyState : out_->FindState(from);
        // kAnyState and a failed FindState are both -1, so the text has to be tested as well.
        // Without that, a misspelt source state would turn into a transition from any state.
        if (from != "Any" && def.from < 0) return Fail(where, "from", "names no state");
        def.to = out_->FindState(to);
        if (def.to < 0) return Fail(where, "to", "names no state");
        if (t.contains("exitTime")) {
            // The presence of the key sets the flag, so "exitTime": 0 differs from no exit time.
            // There is no upper limit: in a state that does not loop, 2 waits until normalized
            // time reaches 2, twice the state's length at speed 1.
            def.hasExitTime = true;
            if (!ReadNumber(t, "exitTime", where, def.exitTime, 0, true)) return false;
        }
        if (!ReadBool(t, "canTransitionToSelf", where, def.canTransitionToSelf)) return false;
        // Only true is refused; an explicit false on a named source passes. A transition from a
        // named state back to itself needs no flag, as the Animator applies this rule to "Any"
        // transitions alone.
        if (def.canTransitionToSelf && def.from != kAnyState)
            return Fail(where, "canTransitionToSelf", "only applies to transitions from \"Any\"");
        if (!ReadConditions(t, where, def.conditions)) return false;
        // An empty condition list counts as holding, so with no exit time either the transition
        // would be taken on the first step that reaches it.
        if (def.conditions.empty() && !def.hasExitTime)
            return Fail(where, "conditions", "a transition needs conditions or an exit time");
        return true;
    }

    bool ReadConditions(const Json& t, const std::string& where, std::vector<ConditionDef>& out) {
        if (!t.contains("conditions")) return true;
        const Json& list = t["conditions"];
        if (!list.is_array()) return Fail(where, "conditions", "must be an array, got " + Describe(list));
        if (TooLong(list, where, "conditions")) return false;
        for (std::size_t i = 0; i < list.size(); ++i) {
            ConditionDef def;
            if (!ReadCondition(list[i], where, "conditions[" + std::to_string(i) + "]", def)) return false;
            out.push_back(def);
        }
        return true;
    }

    bool ReadCondition(const Json& c, const std::string& where, const std::string& field, ConditionDef& def) {
        if (!c.is_object()) return Fail(where, field, "must be an object, got " + Describe(c));
        for (auto it = c.begin(); it != c.end(); ++it)
            if (it.key() != "parameter" && it.key() != "mode" && it.key() != "threshold")
                return Fail(where, field + "." + it.key(), "is not a known field");
        // A missing key, a value of another type and an unknown name all give -1 and share the
        // error below.
        def.parameter = c.contains("parameter") && c["parameter"].is_string()
                            ? out_->FindParameter(c["parameter"].get<std::string>())
                            : -1;
        if (def.parameter < 0)
            return Fail(where, field + ".parameter", "must name a parameter, got " +
                                                         (c.contains("parameter") ? Describe(c["parameter"]) : "nothing"));
        // ConditionsHold uses this copy to choose between the int and the float value without
        // looking up the parameter. ReadMode indexes with def.parameter too, so both must follow
        // the check for -1.
        def.type = out_->parameters[static_cast<std::size_t>(def.parameter)].type;
        if (!ReadMode(c, where, field, def)) return false;
        return ReadThreshold(c, where, field, def);
    }

    bool ReadMode(const Json& c, const std::string& where, const std::string& field, ConditionDef& def) {
        bool found = false;
        if (c.contains("mode") && c["mode"].is_string())
            for (const NamedMode& m : kModes)
                if (c["mode"].get<std::string>() == m.name) {
                    def.mode = m.mode;
                    found = true;
                }
        if (!found)
            return Fail(where, field + ".mode",
                        "must be one of \"If\", \"IfNot\", \"Greater\", \"Less\", \"Equals\", \"NotEqual\"");
        const ParameterDef& p = out_->parameters[static_cast<std::size_t>(def.parameter)];
        const bool flag = p.type == ParameterType::Bool || p.type == ParameterType::Trigger;
        const bool compare = def.mode == ConditionMode::Greater || def.mode == ConditionMode::Less;
        const bool equality = def.mode == ConditionMode::Equals || def.mode == ConditionMode::NotEqual;
        // Bools and triggers take If and IfNot, floats take Greater and Less, and ints take
        // Greater, Less, Equals and NotEqual. "Equals" on a float parameter fails: it is no
        // comparison, and equality is accepted for ints only.
        const bool fits = flag ? !compare && !equality : (compare || (equality && p.type == ParameterType::Int));
        if (!fits)
            return Fail(where, field + ".mode",
                        "\"" + c["mode"].get<std::string>() + "\" does not apply to the " +
                            std::string(TypeName(p.type)) + " parameter " + Quoted(p.name));
        return true;
    }

    bool ReadThreshold(const Json& c, const std::string& where, const std::string& field, ConditionDef& def) {
        const bool needsThreshold = def.mode != ConditionMode::If && def.mode != ConditionMode::IfNot;
        if (!needsThreshold) {
            // A threshold here would have no effect, so it is reported instead of being dropped.
            if (c.contains("threshold")) return Fail(where, field + ".threshold", "If and IfNot take no threshold");
            return true;
        }
        if (!c.contains("threshold") || !c["threshold"].is_number())
            return Fail(where, field + ".threshold", "must be a number");
        const Json& v = c["threshold"];
        // Equality is tested against intThreshold, so it needs a whole number. Greater and Less
        // use the float below even for int parameters: with a threshold of 2.5, an int passes
        // Greater from 3 upwards.
        if (def.mode == ConditionMode::Equals || def.mode == ConditionMode::NotEqual) {
            if (!v.is_number_integer()) return Fail(where, field + ".threshold", "must be an integer, got " + Describe(v));
            def.intThreshold = v.get<int>();
        }
        def.threshold = v.get<float>();
        return true;
    }

    // ---- shared readers ----
    bool ReadName(const Json& obj, const std::string& where, std::string& out) {
        if (!obj.contains("name") || !obj["name"].is_string() || obj["name"].get<std::string>().empty())
            return Fail(where, "name", "must be a non-empty string");
        out = obj["name"].get<std::string>();
        return true;
    }

    // Reads an optional number with a lower limit, which itself is allowed only if minIncluded is
    // true. `out` is written only on success, so it keeps the caller's default when the key is
    // absent.
    bool ReadNumber(const Json& obj, const char* key, const std::string& where, float& out, float min,
                    bool minIncluded) {
        if (!obj.contains(key)) return true;
        const Json& v = obj[key];
        // The type test comes first because get would throw on a value that is not a number. The
        // limit is checked on the float that will be stored: a length of 1e-60 rounds to 0 as a
        // float and is refused.
        const bool ok = v.is_number() && std::isfinite(v.get<double>()) &&
                        (minIncluded ? v.get<float>() >= min : v.get<float>() > min);
        if (!ok)
            return Fail(where, key,
                        std::string("must be a number ") + (minIncluded ? "of at least " : "above ") +
                            FormatNumber(min) + ", got " + Describe(v));
        out = v.get<float>();
        return true;
    }

    bool ReadBool(const Json& obj, const char* key, const std::string& where, bool& out) {
        if (!obj.contains(key)) return true;
        if (!obj[key].is_boolean()) return Fail(where, key, "must be a boolean, got " + Describe(obj[key]));
        out = obj[key].get<bool>();
        return true;
    }

    bool ReadVector(const Json& obj, const char* key, const std::string& where, Vector3& out) {
        if (!obj.contains(key)) return true;
        const Json& v = obj[key];
        // The && order protects the element access: v[0] to v[2] are read only once the value is
        // known to be an array of exactly three.
        const bool ok = v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number();
        if (!ok) return Fail(where, key, "must be an array of 3 numbers, got " + Describe(v));
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        return true;
    }

    // Not const while the readers fill it; Run gives it out as pointer to const.
    std::shared_ptr<AnimatorController> out_ = std::make_shared<AnimatorController>();
    ControllerError error_;
};

}  // namespace

// Each call uses a new Parser and reads the text again. Sharing by path happens in LoadController,
// so parsing the same text twice gives two definitions with different serials.
ControllerLoad ParseController(std::string_view fileName, std::string_view text) {
    return Parser(fileName).Run(text);
}

}  // namespace engine::animation
