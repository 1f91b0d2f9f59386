#pragma once
// Private: the renderer's three programs (lit and unlit surfaces, particles, the interface)
// and a small helper that compiles them and remembers uniform locations.
#include <string>

#include "platform/window/GlFunctions.h"

namespace engine::glshaders {

extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kInterfaceVertex;
extern const char* const kInterfaceFragment;

// Compiles and links, with `defines` ("#define LIT\n..." or nullptr) ahead of both sources;
// 0 with the driver's message in `error` on failure. Attribute names "aPosition",
// "aNormal", "aUv", "aColor" get locations 0, 1, 2, 3.
GLuint Build(const char* vertexSource, const char* fragmentSource, const char* defines, const char* what,
             std::string& error);

// The surface program's features; a material draws with the variant of the ones it uses.
// The number of point lights (0..8, lit surfaces only) is a multiple of kSurfacePointLight.
// A shadowed variant samples the shadow map on texture unit 1 ("uShadowMap") through
// "uWorldToShadow".
enum SurfaceFeature : unsigned {
    kSurfaceLit = 1,
    kSurfaceGradient = 2,
    kSurfaceTextured = 4,
    kSurfaceShadowed = 8,  // lit surfaces only: the sun's shadow map decides where it reaches
    kSurfaceSpeedTrail = 16,  // "_Range" and "forwaddDir": the body smeared back along its motion
    kSurfacePointLight = 32,
    kSurfaceMaxPointLights = 8,
    kSurfaceVariants = kSurfacePointLight * (kSurfaceMaxPointLights + 1),
};
// "#define LIT\n..." for a set of features.
std::string SurfaceDefines(unsigned features);

}  // namespace engine::glshaders
