/*
 * Holds the one lighting set of the program, built on first use, which a scene's component
 * overwrites in Awake.
 */
#include "platform/render/RenderSettings.h"

namespace engine {

RenderSettings& RenderSettings::current() {
    static RenderSettings settings;
    return settings;
}

void SceneRenderSettings::Awake() {
    RenderSettings& s = RenderSettings::current();
    s.ambientColor = ambientColor;
    s.ambientIntensity = ambientIntensity;
    s.reflectionIntensity = reflectionIntensity;
}

}  // namespace engine
