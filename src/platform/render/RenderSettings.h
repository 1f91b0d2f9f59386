#pragma once
// Scene-wide lighting: the ambient light every surface gets and the strength of reflections
// (the sun's highlight and the sky's sheen). One set for the whole program; a scene sets its
// own values through a "RenderSettings" component when it loads.
//   { "type": "RenderSettings", "ambientIntensity": 1, "ambientColor": [0.5, 0.5, 0.55],
//     "reflectionIntensity": 1 }
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace engine {

struct RenderSettings {
    Color ambientColor{0.50f, 0.52f, 0.58f, 1};
    float ambientIntensity = 1;
    float reflectionIntensity = 1;

    static RenderSettings& current();
    // Back to the defaults (tests, a scene without settings).
    static void Reset() { current() = RenderSettings{}; }
};

// Applies its values to RenderSettings::current() when created.
class SceneRenderSettings final : public Component {
public:
    Color ambientColor = RenderSettings{}.ambientColor;  // "ambientColor"
    float ambientIntensity = 1;                         // "ambientIntensity"
    float reflectionIntensity = 1;                      // "reflectionIntensity"

    void Awake() override;
};

}  // namespace engine
