#pragma once
// A light. The main light is directional: it shines along its object's forward everywhere.
// Point lights shine from their position out to `range`, fading to nothing at its end. The
// renderer uses the brightest active directional light and up to 8 point lights.
//   { "type": "Light", "kind": "point", "intensity": 2, "color": [1, 0.9, 0.7], "range": 6 }
#include <span>

#include "platform/core/Component.h"
#include "platform/data/FieldReaders.h"
#include "platform/math/Color.h"

namespace engine {

class World;

enum class LightType { Directional, Point };

class Light final : public Component {
public:
    // ---- editor values ----
    LightType type = LightType::Directional;  // "kind": "directional" or "point"
    Color color = Color::White();             // "color"
    float intensity = 1;                      // "intensity"
    float range = 10;                         // "range": point lights only
    bool shadows = true;  // "shadows": the main light casts them in the window (a shadow map)

    ~Light() override;
    void OnEnable() override;
    void OnDisable() override;

    // The brightest active directional light of `world` (intensity above 0); nullptr if none.
    static Light* mainLight(World& world);
    // Every active, enabled light of every world.
    static std::span<Light* const> allActive();
};

bool ReadField(const DataValue& v, LightType& out, LoadContext& ctx);

}  // namespace engine
