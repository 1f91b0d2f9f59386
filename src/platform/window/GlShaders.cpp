#include "platform/window/GlShaders.h"

namespace engine::glshaders {

// Surfaces. The directional light, the ambient and the sheen (the sun's highlight and a
// rim, scaled by smoothness and the reflection intensity) are worked out per vertex; point
// lights per pixel, so a lamp makes a pool of light even on a floor of two triangles. The
// light wraps a little past the terminator so low-poly shapes keep readable shading.
// Each feature is compiled in only where a material needs it, and the point lights as a
// loop of fixed length: the software renderer runs the fragment code for every pixel, and
// a branch or a loop it cannot resolve at compile time costs as much as a light.
const char* const kSurfaceVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
#ifdef LIT
uniform float uSmoothness;
uniform vec3 uCamera;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;   // towards the sun
uniform vec3 uSunColor;       // colour x intensity; zero when there is no sun
uniform float uReflection;
out vec3 vLight;
out vec3 vSheen;
#ifdef SHADOWS
uniform mat4 uWorldToShadow;
out float vSun;  // how square the surface faces the sun, where the sun reaches it
out vec3 vShadow;
#endif
#endif
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
#ifdef SPEED_TRAIL
// The speed trail: the half of a body that faces away from its motion is drawn pulled back
// along it by the trail's length, and paler the farther it is pulled.
uniform float uTrailRange;
uniform vec3 uTrailDir;
out float vTrail;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
#ifdef SPEED_TRAIL
    vec3 along = length(uTrailDir) > 0.001 ? normalize(uTrailDir) : vec3(0.0);
    float behind = max(-dot(normalize(uNormalMatrix * aNormal), along), 0.0);
    world.xyz -= along * (uTrailRange * behind);
    vTrail = behind * uTrailRange / TRAIL_MAX;
#endif
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
#ifdef LIT
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCamera - vWorld);
    // Faces seen from behind (a plane from below, an open fan) are lit as their front.
    if (dot(n, toEye) < 0.0) n = -n;
    float sun = max((dot(n, uSunDirection) + 0.2) / 1.2, 0.0);
    float shine = max(dot(n, normalize(uSunDirection + toEye)), 0.0);
    shine *= shine;
    shine *= shine;
    shine *= shine;
    shine *= shine;
    float rim = 1.0 - max(dot(n, toEye), 0.0);
    rim *= rim;
    rim *= rim;
    float gloss = uReflection * uSmoothness;
#ifdef SHADOWS
    // The highlight stays on in the shade: too small to be missed, and it saves the software
    // renderer a value to carry to every pixel.
    vLight = uAmbient;
    vSun = sun;
    vSheen = gloss * (uSunColor * shine + vec3(0.25) * rim);
    vShadow = (uWorldToShadow * world).xyz;
#else
    vLight = uAmbient + uSunColor * sun;
    vSheen = gloss * (uSunColor * shine + vec3(0.25) * rim);
#endif
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
#ifdef LIT
in vec3 vLight;
in vec3 vSheen;
#ifdef SHADOWS
in float vSun;
in vec3 vShadow;
uniform vec3 uSunColor;
uniform sampler2DShadow uShadowMap;
// 0 where something nearer the sun covers this point, 1 where the sun reaches it, blended
// over the 2 x 2 nearest texels of the map by its filtered comparison: one lookup, since on
// the software renderer each more lookup would cost milliseconds of a frame.
float SunVisibility() {
    return texture(uShadowMap, vShadow);
}
#endif
#endif
uniform vec4 uColor;
uniform bool uPremultiply;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
#ifdef GRADIENT
uniform vec4 uDownColor;
uniform vec4 uTopColor;
uniform float uTopY;
#endif
#ifdef POINT_LIGHTS
uniform vec4 uPointPositionRange[POINT_LIGHTS];
uniform vec3 uPointColor[POINT_LIGHTS];
#endif
#ifdef SPEED_TRAIL
in float vTrail;
#endif
out vec4 fragColor;
void main() {
    vec4 albedo = uColor;
#ifdef GRADIENT
    albedo *= mix(uDownColor, uTopColor, clamp(vWorld.y / max(uTopY, 0.001), 0.0, 1.0));
#endif
#ifdef TEXTURED
    albedo *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
#endif
    vec3 color = albedo.rgb;
#ifdef LIT
    vec3 light = vLight;
#ifdef SHADOWS
    light += uSunColor * (vSun * SunVisibility());
#endif
#ifdef POINT_LIGHTS
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 d = uPointPositionRange[i].xyz - vWorld;
        float range = uPointPositionRange[i].w;
        float fall = clamp(1.0 - dot(d, d) / (range * range), 0.0, 1.0);
        light += uPointColor[i] * (fall * fall * max(dot(n, normalize(d)), 0.0));
    }
#endif
    color = color * light + vSheen;
#endif
#ifdef SPEED_TRAIL
    color = mix(color, vec3(0.85, 0.95, 1.0), clamp(vTrail, 0.0, 1.0) * 0.6);
#endif
    fragColor = vec4(uPremultiply ? color * albedo.a : color, albedo.a);
}
)";

// Particles arrive as camera-facing quads already placed in world space; each is drawn as a
// soft disc.
const char* const kParticleVertex = R"(
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vUv * 2.0 - 1.0);
    float a = vColor.a * (1.0 - smoothstep(0.6, 1.0, r));
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

// The interface: quads in top-left pixels, textured (a solid quad samples a white texel).
const char* const kInterfaceVertex = R"(
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kInterfaceFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

std::string SurfaceDefines(unsigned features) {
    std::string d;
    if (features & kSurfaceLit) d += "#define LIT\n";
    if (features & kSurfaceGradient) d += "#define GRADIENT\n";
    if (features & kSurfaceTextured) d += "#define TEXTURED\n";
    if ((features & kSurfaceShadowed) && (features & kSurfaceLit)) d += "#define SHADOWS\n";
    // The trail is drawn as long as "_Range" says, at most 0.3.
    if (features & kSurfaceSpeedTrail) d += "#define SPEED_TRAIL\n#define TRAIL_MAX 0.3\n";
    if (const unsigned lights = features / kSurfacePointLight; lights > 0)
        d += "#define POINT_LIGHTS " + std::to_string(lights) + "\n";
    return d;
}

namespace {
GLuint Compile(GLenum stage, const char* source, const char* defines, const char* what, std::string& error) {
    GLuint shader = gl::CreateShader(stage);
    const char* parts[3] = {"#version 330 core\n", defines ? defines : "", source};
    gl::ShaderSource(shader, 3, parts, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[1024] = {};
    gl::GetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(what) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
            " shader does not compile: " + log;
    gl::DeleteShader(shader);
    return 0;
}
}  // namespace

GLuint Build(const char* vertexSource, const char* fragmentSource, const char* defines, const char* what,
             std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, defines, what, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, defines, what, error);
    if (!fs) {
        gl::DeleteShader(vs);
        return 0;
    }
    GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vs);
    gl::AttachShader(program, fs);
    gl::BindAttribLocation(program, 0, "aPosition");
    gl::BindAttribLocation(program, 1, "aNormal");
    gl::BindAttribLocation(program, 2, "aUv");
    gl::BindAttribLocation(program, 3, "aColor");
    gl::LinkProgram(program);
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    char log[1024] = {};
    gl::GetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string(what) + " program does not link: " + log;
    gl::DeleteProgram(program);
    return 0;
}

}  // namespace engine::glshaders
