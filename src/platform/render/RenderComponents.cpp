/*
 * Ties the keys used in data files to the members of the render components. One call goes through
 * the five types in turn: Register opens an entry under the type's data name, and the chained
 * Field calls pair a key with a member pointer. The keys are the contract with the data files, so
 * renaming a member only touches this code, while renaming a key also means changing the data.
 */
#include "platform/render/RenderComponents.h"

#include "platform/data/ComponentTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"

namespace engine {

void RegisterRenderComponents() {
    auto& types = ComponentTypes::Get();
    // Key and member names differ here: "mesh" sets the primitive and "material" sets
    // materialName.
    types.Register<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::primitive)
        .Field("color", &MeshRenderer::color)
        .Field("material", &MeshRenderer::materialName)
        .Field("transparent", &MeshRenderer::transparent)
        .Field("renderQueue", &MeshRenderer::renderQueue);
    types.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("near", &Camera::nearClipPlane)
        .Field("far", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth)
        .Field("overlay", &Camera::overlay)
        .Field("cullingLayers", &Camera::cullingLayers);
    // The light's type is read from "kind", as "type" already names the component in a data entry.
    types.Register<Light>("Light")
        .Field("kind", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("shadows", &Light::shadows);
    // Only the two particle counts carry bounds, 0 to kMostParticles.
    types.Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("burstCount", &ParticleSystem::burstCount, 0, ParticleSystem::kMostParticles)
        .Field("maxParticles", &ParticleSystem::maxParticles, 0, ParticleSystem::kMostParticles)
        .Field("spreadAngle", &ParticleSystem::spreadAngle)
        .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
        .Field("fadeOut", &ParticleSystem::fadeOut)
        .Field("seed", &ParticleSystem::seed);
    // This registers SceneRenderSettings, the component, not the RenderSettings struct that its
    // Awake writes to.
    types.Register<SceneRenderSettings>("RenderSettings")
        .Field("ambientColor", &SceneRenderSettings::ambientColor)
        .Field("ambientIntensity", &SceneRenderSettings::ambientIntensity)
        .Field("reflectionIntensity", &SceneRenderSettings::reflectionIntensity);
}

}  // namespace engine
