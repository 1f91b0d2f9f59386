/*
 * Keeps enabled lights in one list for all worlds, picks a world's main light from it and reads a
 * light's kind from data.
 */
#include "platform/render/Light.h"

#include "platform/core/World.h"
#include "platform/render/ActiveList.h"

namespace engine {
namespace {
using Lights = detail::ActiveList<Light>;
}  // namespace

Light::~Light() { Lights::Remove(this); }
void Light::OnEnable() { Lights::Add(this); }
void Light::OnDisable() { Lights::Remove(this); }

Light* Light::mainLight(World& world) {
    Light* best = nullptr;
    for (Light* l : Lights::All()) {
        if (&l->world() != &world || l->type != LightType::Directional || l->intensity <= 0) continue;
        // The strict comparison keeps the light earlier in the list when two are equally bright.
        if (!best || l->intensity > best->intensity) best = l;
    }
    return best;
}

std::span<Light* const> Light::allActive() { return Lights::All(); }

// Matches exact lower-case words, so "Point" is an error. On failure `out` keeps its previous
// value.
bool ReadField(const DataValue& v, LightType& out, LoadContext& ctx) {
    if (!v.IsString()) return ctx.Fail("expected \"directional\" or \"point\", got " + v.Describe());
    std::string kind = v.AsString();
    if (kind == "directional") {
        out = LightType::Directional;
    } else if (kind == "point") {
        out = LightType::Point;
    } else {
        return ctx.Fail("unknown light kind '" + kind + "' (directional, point)");
    }
    return true;
}

}  // namespace engine
