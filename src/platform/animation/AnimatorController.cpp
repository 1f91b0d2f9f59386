#include "platform/animation/AnimatorController.h"

#include <map>

#include "platform/core/PrintableText.h"
#include "platform/data/Resources.h"

namespace engine::animation {

namespace {

// Game code sets parameters by name every frame: the length and the last letter rule out
// most names before their letters are compared.
bool SameName(const std::string& a, std::string_view b) {
    return a.size() == b.size() && (b.empty() || a.back() == b.back()) && std::string_view(a) == b;
}

}  // namespace

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (SameName(parameters[i].name, name)) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (SameName(states[i].name, name)) return static_cast<int>(i);
    return -1;
}

std::string ControllerError::ToString() const {
    std::string s = file;
    // Empty parts are left out, so a full message reads "animators/Character: state 'Run': field
    // 'length': must be ...".
    if (!where.empty()) s += ": " + where;
    if (!field.empty()) s += ": field '" + field + "'";
    return PrintableText(s + ": " + message);  // names and values from the file, escaped
}

namespace {
// Definitions are immutable once loaded, so every animator of a model shares one.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    return cache;
}
}  // namespace

ControllerLoad LoadController(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return {it->second, {}};
    std::optional<std::string> text = resources::LoadText(path);
    if (!text) return {nullptr, {std::string(path), "", "", "no such animator file under the assets folder"}};
    ControllerLoad load = ParseController(path, *text);
    if (load) cache.emplace(std::string(path), load.controller);
    return load;
}

// Drops only the map's own references. The next load of a path builds a second definition, which
// is not shared with animators still holding the first.
void ClearControllerCache() { Cache().clear(); }

std::string_view MotionName(PoseMotion motion) {
    switch (motion) {
        case PoseMotion::None: return "none";
        case PoseMotion::Bob: return "bob";
        case PoseMotion::Swing: return "swing";
        case PoseMotion::Spin: return "spin";
        case PoseMotion::Hop: return "hop";
        case PoseMotion::Lie: return "lie";
    }
    return "none";
}

}  // namespace engine::animation
