/*
 * Draws a world's frame with OpenGL: the shadow map, then surfaces and particles camera by camera,
 * then the interface on top. GlRenderer only forwards to Impl, which owns the GPU resources, the
 * reused work lists and the frame's state. Frame sets the order: cameras, lights and the shadow
 * map come first because FeaturesOf and UsePassUniforms read what they leave in pointCount,
 * shadowsOn and the light arrays. Programs are built per set of feature bits, on first need, and
 * kept. A current context with gl's pointers loaded is needed from Create to the destructor.
 */
#include "platform/window/GlRenderer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenInfo.h"
#include "platform/ui/UiDrawList.h"
#include "platform/window/GlFunctions.h"
#include "platform/window/GlMeshCache.h"
#include "platform/window/GlQuadBatch.h"
#include "platform/window/GlShaders.h"
#include "platform/window/GlSceneTarget.h"
#include "platform/window/GlShadowMap.h"
#include "platform/window/GlTextureCache.h"
#include "platform/window/StillCasters.h"

namespace engine {
namespace {

// Taken from the shader header so that the arrays filled here and the limit the shaders are built
// with stay the same number.
constexpr int kMaxPointLights = glshaders::kSurfaceMaxPointLights;
constexpr float kNoTrail = 0.001f;  // a speed trail shorter than this is not drawn

// One compiled variant of the surface program (glshaders::SurfaceFeature bits).
struct SurfaceProgram {
    // 0 until the variant is built; the locations below mean nothing before Locate has run.
    GLuint id = 0;
    bool failed = false;        // compiling it failed once: not tried again
    std::int64_t passStamp = -1;  // the camera pass its per-pass uniforms were last set for
    GLint model, normalMatrix, viewProjection, color, premultiply, texture, downColor, topColor, topY, smoothness,
        camera, ambient, sunDirection, sunColor, reflection, pointPositionRange, pointColor, worldToShadow, shadowMap,
        trailRange, trailDir;
    // Runs once, right after a successful build. A uniform the variant does not use gets location
    // -1, which OpenGL ignores when it is set, so callers may set uniforms without knowing the
    // variant exactly.
    void Locate() {
        auto at = [this](const char* name) { return gl::GetUniformLocation(id, name); };
        model = at("uModel"), normalMatrix = at("uNormalMatrix"), viewProjection = at("uViewProjection");
        color = at("uColor"), premultiply = at("uPremultiply"), texture = at("uTexture");
        downColor = at("uDownColor"), topColor = at("uTopColor"), topY = at("uTopY");
        smoothness = at("uSmoothness"), camera = at("uCamera"), ambient = at("uAmbient");
        sunDirection = at("uSunDirection"), sunColor = at("uSunColor"), reflection = at("uReflection");
        // Naming element 0 gives the start of the array, from which one call uploads several
        // lights.
        pointPositionRange = at("uPointPositionRange[0]"), pointColor = at("uPointColor[0]");
        worldToShadow = at("uWorldToShadow"), shadowMap = at("uShadowMap");
        trailRange = at("uTrailRange"), trailDir = at("uTrailDir");
    }
};

// One surface to draw in the current camera's pass. Material and mesh are borrowed from the
// renderer component, so the lists are good only until the next CollectSurfaces.
struct DrawItem {
    const Material* material;
    unsigned features;  // the surface program variant
    const Mesh* mesh;
    Matrix4 model;
    // Squared distance from the eye to the centre of the mesh's box; it serves only for sorting.
    float distance;
    int queue;
};

// An opaque surface drawn into the shadow map.
struct ShadowCaster {
    const Mesh* mesh;
    Matrix4 model;
    Bounds box;  // in the world
    StillCasters::State state;  // moving, or in the map's still layer
};

// A mesh's box in the world: the box of its eight transformed corners.
Bounds WorldBounds(const Bounds& local, const Matrix4& model) {
    // Starts inside out, so the first corner sets both ends.
    Bounds b{Vector3(FLT_MAX, FLT_MAX, FLT_MAX), Vector3(-FLT_MAX, -FLT_MAX, -FLT_MAX)};
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the corner number pick max or min per axis: corner 5 (binary 101) is max x,
        // min y, max z. All eight are needed because a rotation can make any of them the
        // outermost.
        const Vector3 p = model.MultiplyPoint({(corner & 1) ? local.max.x : local.min.x,
                                               (corner & 2) ? local.max.y : local.min.y,
                                               (corner & 4) ? local.max.z : local.min.z});
        b.min = Vector3(std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z));
        b.max = Vector3(std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z));
    }
    return b;
}

// Surfaces that lie flat on the ground (floors) have nothing under them to shadow.
constexpr float kGroundSlack = 0.01f;
// More casters leaving the still layer in one frame than this (a new level's walls) draw the
// whole layer again rather than each one's part.
constexpr std::size_t kMostPatches = 16;

struct CameraEntry {
    Camera* camera;
    int order;  // activation order: ties of depth keep it
};

// Six planes whose normals point inwards. A sphere is dropped only when it lies wholly behind one
// plane, so one near a corner may be kept though it does not show, but a visible one is not lost.
struct Frustum {
    Vector4 planes[6];
    bool Outside(Vector3 c, float radius) const {
        for (const Vector4& p : planes)
            if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return true;
        return false;
    }
};

Frustum FrustumOf(const Matrix4& m) {
    // Each plane is the last row of the clip matrix plus or minus one of the others.
    auto row = [&](int r) { return Vector4(m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)); };
    // A visible clip point has -w <= x <= w, and likewise for y and z. Row 3 plus row 0 therefore
    // gives the plane where x + w is 0, and row 3 minus row 0 the one where w - x is 0.
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto combine = [](Vector4 a, Vector4 b, float s) {
        Vector4 p(a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w);
        float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // With a normal of length 1 the plane equation gives a true distance, which Outside
        // compares with a radius. A zero normal is left as it is to avoid dividing by zero.
        return len > 0 ? Vector4(p.x / len, p.y / len, p.z / len, p.w / len) : p;
    };
    return {{combine(r3, r0, 1), combine(r3, r0, -1), combine(r3, r1, 1), combine(r3, r1, -1), combine(r3, r2, 1),
             combine(r3, r2, -1)}};
}

// Inverse transpose of the model's 3 x 3 part: its columns are the cross products of the
// model's columns, divided by the determinant.
void NormalMatrix(const Matrix4& m, float out[9]) {
    // For a scale of (2, 1, 1) the cross products are (1,0,0), (0,2,0) and (0,0,2) and the
    // determinant is 2, giving the columns (0.5,0,0), (0,1,0) and (0,0,1): normals shrink along
    // the stretched axis and stay at right angles to the surface.
    Vector3 a(m.at(0, 0), m.at(1, 0), m.at(2, 0)), b(m.at(0, 1), m.at(1, 1), m.at(2, 1)),
        c(m.at(0, 2), m.at(1, 2), m.at(2, 2));
    Vector3 cols[3] = {Vector3::Cross(b, c), Vector3::Cross(c, a), Vector3::Cross(a, b)};
    float det = Vector3::Dot(a, cols[0]);
    // A model flattened to zero size on an axis has no inverse; its normals become zero instead of
    // infinite.
    float inv = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
    for (int i = 0; i < 3; ++i) {
        out[i * 3 + 0] = cols[i].x * inv;
        out[i * 3 + 1] = cols[i].y * inv;
        out[i * 3 + 2] = cols[i].z * inv;
    }
}

GLenum GlBlend(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return GL_ZERO;
        case BlendFactor::One: return GL_ONE;
        case BlendFactor::DstColor: return GL_DST_COLOR;
        case BlendFactor::SrcColor: return GL_SRC_COLOR;
        case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::DstAlpha: return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::SrcAlphaSaturate: return GL_SRC_ALPHA_SATURATE;
        case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    }
    // Reached only by a value outside the enumerators.
    return GL_ONE;
}

// Length of the longest column of the 3 x 3 part; for a scale of (1, 3, 2) it is 3, whatever the
// rotation. CollectSurfaces uses it to grow a mesh's bounding sphere.
float MaxScale(const Matrix4& m) {
    auto len = [&](int c) {
        return std::sqrt(m.at(0, c) * m.at(0, c) + m.at(1, c) * m.at(1, c) + m.at(2, c) * m.at(2, c));
    };
    return std::max({len(0), len(1), len(2)});
}

// Nothing would show: an invisible opaque body, or a transparent one whose blend weighs the
// colour by its alpha.
bool Invisible(const Material& m, float alpha) {
    if (alpha > 0) return false;
    if (!m.IsTransparent()) return true;
    // With another source factor, such as One, a surface of alpha 0 still adds its colour, so it
    // has to be drawn.
    return m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON") || m.sourceBlend() == BlendFactor::SrcAlpha;
}

}  // namespace

struct GlRenderer::Impl {
    // Indexed directly by the feature bits that FeaturesOf returns.
    SurfaceProgram surfaces[glshaders::kSurfaceVariants];
    GLuint particleProgram = 0, interfaceProgram = 0;
    GLint particleViewProjection = -1, interfaceScreen = -1, interfaceTexture = -1;
    GlMeshCache meshes;
    GlTextureCache textures;
    GlQuadBatch particles;
    GlQuadBatch interface;
    GlShadowMap shadowMap;
    StillCasters stillCasters;
    GlSceneTarget sceneTarget;
    // The largest size the scene is drawn at before it is stretched to the window; an empty size
    // lifts the cap.
    PixelSize sceneCap{GlRenderer::kDefaultSceneCapWidth, GlRenderer::kDefaultSceneCapHeight};
    std::vector<ShadowCaster> casters;
    bool shadowsOn = false;  // this frame's lit surfaces are shadowed
    std::vector<CameraEntry> baseCameras, looseOverlays;
    std::vector<DrawItem> opaque, transparent;
    // Runs in parallel with interfaceRuns: entry i of both describes the same run.
    std::vector<const Image*> interfaceTextures;  // per run of quads with one texture
    std::vector<int> interfaceRuns;               // quad count of each run
    std::function<const UiDrawList*()> interfaceSource;
    RenderStats stats;
    // Counts up from 1 and serves the mesh and texture caches as their clock.
    std::int64_t frame = 0;
    bool reportedGlError = false;

    // The frame's lights, gathered once and set on each camera's pass.
    Vector3 sunDirection;
    Vector3 sunColor;
    int pointCount = 0;
    float pointPositionRange[kMaxPointLights * 4] = {};
    float pointColor[kMaxPointLights * 3] = {};

    // The lists are cleared and refilled, and clear() keeps their capacity, so a scene within
    // these sizes causes no allocation in them.
    Impl() {
        baseCameras.reserve(8);
        looseOverlays.reserve(8);
        opaque.reserve(512);
        casters.reserve(512);
        transparent.reserve(128);
        interfaceTextures.reserve(64);
        interfaceRuns.reserve(64);
    }

    // The frame's camera pass: what per-pass uniforms are set for.
    std::int64_t pass = 0;
    // Set by DrawCamera along with the new pass number and read by UsePassUniforms; changing them
    // without raising the number would leave programs already used in the pass with old values.
    Matrix4 passViewProjection;
    Vector3 passEye;

    void Frame(World& world);
    bool BeginScene(PixelSize window);
    SurfaceProgram* Surface(unsigned features, std::string& error);
    void UsePassUniforms(SurfaceProgram& p);
    unsigned FeaturesOf(const Material& m) const;
    void GatherCameras(World& world);
    void GatherLights(World& world);
    bool DrawShadowMap(World& world);
    template <typename Pick, typename DrawOne>
    void ForShadowCasters(float ground, Pick pick, DrawOne draw);
    void DrawCamera(World& world, Camera& camera, bool clearColor);
    void CollectSurfaces(World& world, const Camera& camera, const Frustum& frustum, Vector3 eye);
    void DrawSurfaces(const std::vector<DrawItem>& items, bool blended);
    void DrawParticles(World& world, const Camera& camera, const Matrix4& viewProjection);
    void DrawInterface();
};

// Fails only when a program that is needed at once does not build; `r` then goes out of scope and
// its destructor deletes the programs made so far. The offscreen scene and the shadow map are
// optional: their errors are logged and the renderer is still returned.
std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    Impl& s = *r->impl_;
    // The variants every scene uses are made now; the others when a material first needs one.
    if (!s.Surface(0, error) || !s.Surface(glshaders::kSurfaceLit, error)) return nullptr;
    s.particleProgram =
        glshaders::Build(glshaders::kParticleVertex, glshaders::kParticleFragment, nullptr, "particle", error);
    if (!s.particleProgram) return nullptr;
    s.particleViewProjection = gl::GetUniformLocation(s.particleProgram, "uViewProjection");
    s.interfaceProgram =
        glshaders::Build(glshaders::kInterfaceVertex, glshaders::kInterfaceFragment, nullptr, "interface", error);
    if (!s.interfaceProgram) return nullptr;
    s.interfaceScreen = gl::GetUniformLocation(s.interfaceProgram, "uScreen");
    s.interfaceTexture = gl::GetUniformLocation(s.interfaceProgram, "uTexture");
    // Without the offscreen scene a large window draws the scene at full size: slower only.
    if (std::string stretchError; !s.sceneTarget.Create(stretchError))
        log::Writef("renderer: the scene is drawn at the window's size: %s", stretchError.c_str());
    // Without a shadow map the game still draws, only flatter.
    if (std::string shadowError; !s.shadowMap.Create(shadowError))
        log::Writef("renderer: no shadows: %s", shadowError.c_str());
    return r;
}

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

// Deletes the programs while Impl is still alive; its members are destroyed after this body. The
// context must still be current, since the deletions are OpenGL calls.
GlRenderer::~GlRenderer() {
    for (SurfaceProgram& p : impl_->surfaces)
        if (p.id) gl::DeleteProgram(p.id);
    if (impl_->particleProgram) gl::DeleteProgram(impl_->particleProgram);
    if (impl_->interfaceProgram) gl::DeleteProgram(impl_->interfaceProgram);
}

void GlRenderer::Render(World& world) { impl_->Frame(world); }

// Returns the cached program or builds it. A failure is remembered, and `error` is written only by
// the call that tried the build; later calls return nullptr and leave it alone, which DrawSurfaces
// uses to log a failure once instead of each frame.
SurfaceProgram* GlRenderer::Impl::Surface(unsigned features, std::string& error) {
    SurfaceProgram& p = surfaces[features];
    if (p.id) return &p;
    if (p.failed) return nullptr;
    const std::string defines = glshaders::SurfaceDefines(features);
    p.id = glshaders::Build(glshaders::kSurfaceVertex, glshaders::kSurfaceFragment, defines.c_str(), "surface", error);
    if (!p.id) {
        p.failed = true;
        return nullptr;
    }
    p.Locate();
    return &p;
}

// Valid only after GatherLights and DrawShadowMap have run in this frame, as it reads pointCount
// and shadowsOn.
unsigned GlRenderer::Impl::FeaturesOf(const Material& m) const {
    unsigned f = 0;
    if (m.shader == ShaderKind::Lit) {
        f |= glshaders::kSurfaceLit;
        // The number of lights is stored as a count in the bits from kSurfacePointLight up, not as
        // one flag: three lights add three times that unit. A change in the count thus selects
        // another variant, which may have to be built on the spot.
        f += glshaders::kSurfacePointLight * static_cast<unsigned>(pointCount);
        if (shadowsOn) f |= glshaders::kSurfaceShadowed;
    }
    // The gradient needs both colours; a material with one of them is drawn without it.
    if (m.HasColor("_TopColor") && m.HasColor("_DownColor")) f |= glshaders::kSurfaceGradient;
    if (m.mainTexture()) f |= glshaders::kSurfaceTextured;
    if (m.GetFloat("_Range") > kNoTrail) f |= glshaders::kSurfaceSpeedTrail;
    return f;
}

void GlRenderer::Impl::UsePassUniforms(SurfaceProgram& p) {
    gl::UseProgram(p.id);
    // Uniform values stay with their program, so a program that comes back within the same pass
    // only has to be bound. Pass numbers start at 1 when drawing, so the initial stamp of -1 never
    // matches.
    if (p.passStamp == pass) return;
    p.passStamp = pass;
    const RenderSettings& rs = RenderSettings::current();
    gl::UniformMatrix4fv(p.viewProjection, 1, GL_FALSE, passViewProjection.m);
    gl::Uniform3f(p.camera, passEye.x, passEye.y, passEye.z);
    gl::Uniform3f(p.ambient, rs.ambientColor.r * rs.ambientIntensity, rs.ambientColor.g * rs.ambientIntensity,
                  rs.ambientColor.b * rs.ambientIntensity);
    gl::Uniform3f(p.sunDirection, sunDirection.x, sunDirection.y, sunDirection.z);
    gl::Uniform3f(p.sunColor, sunColor.x, sunColor.y, sunColor.z);
    gl::Uniform1f(p.reflection, rs.reflectionIntensity);
    gl::Uniform1i(p.texture, 0);
    // The location is -1 in a variant built without shadows, such as the plain one DrawSurfaces
    // falls back to.
    if (shadowsOn && p.worldToShadow >= 0) {
        gl::UniformMatrix4fv(p.worldToShadow, 1, GL_FALSE, shadowMap.worldToMap().m);
        gl::Uniform1i(p.shadowMap, GlShadowMap::kTextureUnit);
    }
    // Only the first pointCount entries are uploaded; the rest of the arrays may hold lights of an
    // earlier frame.
    if (pointCount > 0 && p.pointPositionRange >= 0) {
        gl::Uniform4fv(p.pointPositionRange, pointCount, pointPositionRange);
        gl::Uniform3fv(p.pointColor, pointCount, pointColor);
    }
}

// The function is kept and called once per frame, at the end of the drawing. An empty function, or
// one returning nullptr, means no interface is drawn.
void GlRenderer::SetInterfaceSource(std::function<const UiDrawList*()> source) {
    impl_->interfaceSource = std::move(source);
}

void GlRenderer::SetSceneCap(int width, int height) {
    // A zero or negative width or height removes the cap altogether; it is not applied to one axis
    // alone.
    impl_->sceneCap = width > 0 && height > 0 ? PixelSize{width, height} : PixelSize{};
}

const RenderStats& GlRenderer::stats() const { return impl_->stats; }

// Blocks until the driver has completed the commands given so far.
void GlRenderer::Finish() { gl::Finish(); }

void GlRenderer::Impl::Frame(World& world) {
    ++frame;
    stats = {};
    // State every pass relies on; pictures whose sprites changed are marked for upload.
    textures.BeginFrame(frame);
    const PixelSize window{ScreenInfo::width(), ScreenInfo::height()};
    const bool offscreen = BeginScene(window);
    gl::FrontFace(GL_CW);  // front faces wind clockwise, as every mesh of ours does
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_TRUE);
    // What this frame sees: its cameras in drawing order, and its lights.
    GatherCameras(world);
    GatherLights(world);
    // The sun's view of the opaque scene, for the shadows of every camera's pass.
    shadowsOn = DrawShadowMap(world);
    // With no base camera nothing else would clear the picture, and loose overlays and the
    // interface would be drawn over what was left there.
    if (baseCameras.empty()) {
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The top base camera, then its overlay stack in order; then overlays in no stack. A base
    // camera clears the whole picture, so those below the top one would be drawn for nothing
    // (the start scene's camera under a level's, for one): they are skipped.
    if (!baseCameras.empty()) {
        // The list is sorted by rising depth, so the last entry is the top one; at equal depth the
        // later in activation order wins.
        Camera& base = *baseCameras.back().camera;
        DrawCamera(world, base, true);
        for (const Handle<Camera>& h : base.overlayStack()) {
            // The stack holds handles, so an overlay that was destroyed gives nullptr and is
            // passed over, as are disabled ones and those of another world.
            Camera* overlay = h.Get();
            if (overlay && overlay->isActiveAndEnabled() && &overlay->world() == &world)
                DrawCamera(world, *overlay, false);
        }
    }
    for (const CameraEntry& loose : looseOverlays) DrawCamera(world, *loose.camera, false);
    // A scene drawn smaller is stretched over the window; the interface over everything.
    if (offscreen) sceneTarget.StretchToWindow(window);
    // Comes after the stretch so that texts and pictures keep the window's full resolution and are
    // not covered by the scene.
    DrawInterface();
    // Meshes and pictures no longer drawn give their memory back.
    meshes.Prune(frame);
    textures.Prune();
    if (GLenum err = gl::GetError(); err != GL_NO_ERROR && !reportedGlError) {
        reportedGlError = true;
        log::Writef("renderer: OpenGL error 0x%x during a frame (reported once)", err);
    }
}

// Chooses where the scene is drawn this frame and sets that viewport: true when into the
// offscreen picture (to be stretched), false when straight into the window.
bool GlRenderer::Impl::BeginScene(PixelSize window) {
    const PixelSize scene = SceneSizeFor(window, sceneCap);
    // The offscreen picture is used only when the cap makes the scene differ in size from the
    // window.
    if (scene != window && sceneTarget.ready()) {
        if (std::string error; sceneTarget.EnsureSize(scene, error)) {
            sceneTarget.Bind();
            stats.sceneWidth = scene.width, stats.sceneHeight = scene.height;
            stats.sceneTargetAllocations = sceneTarget.allocations();
            return true;
        } else {
            // Without the picture the scene is drawn at full size: slower, never missing.
            log::Writef("renderer: the scene is drawn at the window's size: %s", error.c_str());
            // Dropping the cap keeps the failed allocation from being tried, and logged, on each
            // following frame. A later SetSceneCap turns it on again.
            sceneCap = {};
        }
    }
    gl::Viewport(0, 0, window.width, window.height);
    stats.sceneWidth = window.width, stats.sceneHeight = window.height;
    stats.sceneTargetAllocations = sceneTarget.allocations();
    return false;
}

// Two passes over the cameras, because an overlay counts as loose only after the stacks of all
// base cameras in this world have been checked. An overlay in the stack of a base camera below the
// top one is not loose either, so it is not drawn.
void GlRenderer::Impl::GatherCameras(World& world) {
    baseCameras.clear();
    looseOverlays.clear();
    int order = 0;
    for (Camera* c : Camera::allActive()) {
        if (&c->world() != &world) continue;
        if (!c->overlay) baseCameras.push_back({c, order++});
    }
    for (Camera* c : Camera::allActive()) {
        if (&c->world() != &world || !c->overlay) continue;
        bool stacked = false;
        for (const CameraEntry& b : baseCameras) stacked = stacked || b.camera->HasOverlay(*c);
        if (!stacked) looseOverlays.push_back({c, order++});
    }
    auto byDepth = [](const CameraEntry& a, const CameraEntry& b) {
        // std::sort does not keep equal elements in order, so `order` settles ties: depths 0, 1, 1
        // with orders 0, 1, 2 always end with order 2.
        return a.camera->depth != b.camera->depth ? a.camera->depth < b.camera->depth : a.order < b.order;
    };
    std::sort(baseCameras.begin(), baseCameras.end(), byDepth);
    std::sort(looseOverlays.begin(), looseOverlays.end(), byDepth);
}

void GlRenderer::Impl::GatherLights(World& world) {
    // Values for a world without a main light: a valid direction and no light from it.
    sunDirection = Vector3::Up();
    sunColor = Vector3::Zero();
    if (Light* sun = Light::mainLight(world)) {
        sunDirection = -sun->transform().forward();  // the light shines along its forward
        sunColor = Vector3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity;
    }
    pointCount = 0;
    for (Light* l : Light::allActive()) {
        // The first lights in activation order win; neither distance nor brightness is weighed.
        if (pointCount == kMaxPointLights) break;
        if (&l->world() != &world || l->type != LightType::Point || l->intensity <= 0 || l->range <= 0) continue;
        Vector3 p = l->transform().position();
        float* pr = &pointPositionRange[pointCount * 4];
        // Packed four floats to a light, with the range in the last one, to match Uniform4fv.
        pr[0] = p.x, pr[1] = p.y, pr[2] = p.z, pr[3] = l->range;
        float* pc = &pointColor[pointCount * 3];
        pc[0] = l->color.r * l->intensity, pc[1] = l->color.g * l->intensity, pc[2] = l->color.b * l->intensity;
        ++pointCount;
    }
}

// Updates the sun's shadow map and says whether this frame has shadows. Casters that stay put live
// in a still layer that is kept between frames and only patched, while moving ones are drawn anew
// each time. It returns false when there is no shadowing sun, no map or nothing to cast.
bool GlRenderer::Impl::DrawShadowMap(World& world) {
    const Light* sun = Light::mainLight(world);
    if (!sun || !sun->shadows || !shadowMap.ready()) return false;
    casters.clear();
    stillCasters.BeginFrame();
    Bounds scene{Vector3(FLT_MAX, FLT_MAX, FLT_MAX), Vector3(-FLT_MAX, -FLT_MAX, -FLT_MAX)};
    float ground = FLT_MAX;
    for (MeshRenderer* r : MeshRenderer::allActive()) {
        if (&r->world() != &world) continue;
        const Mesh* mesh = r->mesh();
        const Material* material = r->sharedMaterial().get();
        // What lets light through casts nothing: the vision cone, a cloaked body.
        if (!mesh || mesh->empty() || !material || material->IsTransparent() || !material->writesDepth() ||
            material->color().a <= 0)
            continue;
        const Matrix4 model = Matrix4::LocalToWorld(r->transform());
        const Bounds b = WorldBounds(mesh->bounds(), model);
        scene.min = Vector3(std::min(scene.min.x, b.min.x), std::min(scene.min.y, b.min.y), std::min(scene.min.z, b.min.z));
        scene.max = Vector3(std::max(scene.max.x, b.max.x), std::max(scene.max.y, b.max.y), std::max(scene.max.z, b.max.z));
        // Ends as the lowest top among the casters. With a floor whose top is at 0 and a crate
        // reaching 1, ground is 0: the floor is within kGroundSlack of it and is skipped, and the
        // crate is drawn.
        ground = std::min(ground, b.max.y);
        // Observe must see each caster once between BeginFrame and EndFrame; its answer says
        // whether the caster moves, has just settled or is already in the still layer.
        casters.push_back({mesh, model, b, stillCasters.Observe(r, mesh->id(), mesh->revision(), model, b)});
    }
    const std::vector<Bounds>& left = stillCasters.EndFrame();
    if (casters.empty()) return false;
    const Vector3 towardsSun = -sun->transform().forward();
    shadowMap.Begin();
    using State = StillCasters::State;
    // The still layer: drawn whole only when the map is aimed anew (a new scene, a turned sun);
    // else what settled is added and where something left, that part is drawn again.
    if (!shadowMap.Covers(towardsSun, scene) || left.size() > kMostPatches) {
        shadowMap.Fit(towardsSun, scene);
        shadowMap.BeginStill();
        // The layer was just begun afresh, so settled casters are drawn along with the still ones.
        ForShadowCasters(ground, [](State s) { return s != State::Moving; },
                         [&](const ShadowCaster& c, const GlMeshCache::Entry& e) {
                             shadowMap.Draw(c.model, e.vao, e.indexCount);
                         });
        ++stats.stillShadowLayers;
    } else {
        // Patches go first and redraw only casters already in the layer; those that settled in
        // this frame are added once below, after the patches.
        for (const Bounds& gone : left) {
            shadowMap.BeginStillPatch(gone);
            ForShadowCasters(ground, [](State s) { return s == State::Still; },
                             [&](const ShadowCaster& c, const GlMeshCache::Entry& e) {
                                 shadowMap.Draw(c.model, e.vao, e.indexCount);
                             });
            shadowMap.EndStillPatch();
        }
        ForShadowCasters(ground, [](State s) { return s == State::Settled; },
                         [&](const ShadowCaster& c, const GlMeshCache::Entry& e) {
                             shadowMap.AddToStill(c.model, c.box, e.vao, e.indexCount);
                         });
    }
    shadowMap.BeginMoving();
    // Moving casters hand over their mesh, not a vertex array, and DrawMoving then draws them
    // together, which is why they count as one draw call.
    for (const ShadowCaster& c : casters)
        if (c.state == State::Moving && c.box.max.y > ground + kGroundSlack) shadowMap.AddMoving(c.model, c.box, *c.mesh);
    shadowMap.DrawMoving();
    ++stats.shadowDrawCalls;
    shadowMap.End();
    // The map stays bound to its own unit for all the camera passes. Switching back to unit 0
    // matters: later texture binds would otherwise replace the shadow map.
    gl::ActiveTexture(GL_TEXTURE0 + GlShadowMap::kTextureUnit);
    gl::BindTexture(GL_TEXTURE_2D, shadowMap.texture());
    gl::ActiveTexture(GL_TEXTURE0);
    return true;
}

// Draws (with `draw`) the casters whose state `pick` takes that stand above the ground:
// nothing lies under a floor to be shadowed, and leaving floors out saves filling the map.
template <typename Pick, typename DrawOne>
void GlRenderer::Impl::ForShadowCasters(float ground, Pick pick, DrawOne draw) {
    for (const ShadowCaster& c : casters) {
        if (!pick(c.state) || c.box.max.y <= ground + kGroundSlack) continue;
        // The entry lives in the cache's vector, so it should be used before the next Prepare,
        // which may add an entry and move the others.
        draw(c, meshes.Prepare(*c.mesh, frame));
        ++stats.shadowDrawCalls;
    }
}

void GlRenderer::Impl::DrawCamera(World& world, Camera& camera, bool clearColor) {
    ++stats.cameras;
    // Applied right to left: world to view, then view to clip space.
    const Matrix4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    const Vector3 eye = camera.transform().position();
    // glClear leaves the depth buffer untouched while depth writes are off, so they are turned on
    // before clearing.
    gl::DepthMask(GL_TRUE);
    if (clearColor) {
        const Color& bg = camera.backgroundColor;
        gl::ClearColor(bg.r, bg.g, bg.b, bg.a);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // An overlay keeps the colours drawn so far but forgets their depth, so what it draws
        // covers them whatever its distance.
        gl::Clear(GL_DEPTH_BUFFER_BIT);
    }
    CollectSurfaces(world, camera, FrustumOf(viewProjection), eye);
    // A new number makes the stamps of all programs out of date, so each sets its pass uniforms
    // again for this camera.
    ++pass;
    passViewProjection = viewProjection;
    passEye = eye;
    gl::ActiveTexture(GL_TEXTURE0);
    // Opaque surfaces go first: their depth then hides the transparent surfaces and particles
    // behind them.
    DrawSurfaces(opaque, false);
    DrawSurfaces(transparent, true);
    DrawParticles(world, camera, viewProjection);
}

void GlRenderer::Impl::CollectSurfaces(World& world, const Camera& camera, const Frustum& frustum, Vector3 eye) {
    opaque.clear();
    transparent.clear();
    for (MeshRenderer* r : MeshRenderer::allActive()) {
        if (&r->world() != &world) continue;
        if ((camera.cullingMask & MaskOfLayer(r->gameObject().layer)) == 0) continue;
        const Mesh* mesh = r->mesh();
        const Material* material = r->sharedMaterial().get();
        if (!mesh || mesh->empty() || !material || Invisible(*material, material->color().a)) continue;
        Matrix4 model = Matrix4::LocalToWorld(r->transform());
        const Bounds& b = mesh->bounds();
        Vector3 centre = model.MultiplyPoint(b.center());
        // Half the diagonal of the box, grown by the largest scale: a 2 x 2 x 2 box has a diagonal
        // of about 3.46, so at scale 3 the radius is about 5.2.
        float radius = b.size().Magnitude() * 0.5f * MaxScale(model);
        if (frustum.Outside(centre, radius)) continue;
        // The features are fixed here, per camera. The squared distance sorts like the distance
        // and saves a root.
        DrawItem item{material, FeaturesOf(*material), mesh, model, (centre - eye).SqrMagnitude(),
                      material->effectiveRenderQueue()};
        (material->IsTransparent() ? transparent : opaque).push_back(item);
    }
    // Opaque near to far, so hidden pixels fail the depth test early (cheap on a software
    // renderer); transparent far to near, so blending composes correctly.
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        // The queue comes before distance, so a material can force its place whatever its depth in
        // the scene.
        return a.queue != b.queue ? a.queue < b.queue : a.distance < b.distance;
    });
    std::sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.distance > b.distance;
    });
}

void GlRenderer::Impl::DrawSurfaces(const std::vector<DrawItem>& items, bool blended) {
    if (blended)
        gl::Enable(GL_BLEND);
    else
        gl::Disable(GL_BLEND);
    // Matches no cull mode in use, so the first item sets the state, whatever an earlier pass, the
    // particles or the interface left behind.
    int currentCull = -1;
    SurfaceProgram* current = nullptr;
    for (const DrawItem& item : items) {
        const Material& m = *item.material;
        std::string error;
        SurfaceProgram* program = Surface(item.features, error);
        if (!program) {
            if (!error.empty()) log::Writef("renderer: %s (drawn without those features)", error.c_str());
            // Keeps only the lit bit. Both possible results, 0 and kSurfaceLit, were built in
            // Create, so the surface still shows, without its texture, gradient, shadows or point
            // lights.
            program = Surface(item.features & glshaders::kSurfaceLit, error);
            if (!program) continue;
        }
        if (program != current) {
            current = program;
            UsePassUniforms(*program);
        }
        const SurfaceProgram& p = *program;
        if (blended) gl::BlendFunc(GlBlend(m.sourceBlend()), GlBlend(m.destinationBlend()));
        gl::DepthMask(m.writesDepth() ? GL_TRUE : GL_FALSE);
        const int cull = m.cullMode();
        if (cull != currentCull) {
            currentCull = cull;
            // 0 turns culling off, 1 culls front faces and other values cull back faces.
            if (cull == 0) {
                gl::Disable(GL_CULL_FACE);
            } else {
                gl::Enable(GL_CULL_FACE);
                gl::CullFace(cull == 1 ? GL_FRONT : GL_BACK);
            }
        }
        float normal[9];
        NormalMatrix(item.model, normal);
        gl::UniformMatrix4fv(p.model, 1, GL_FALSE, item.model.m);
        gl::UniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, normal);
        Color c = m.color();
        // Without blending the alpha would be written to the picture as it is, so opaque surfaces
        // write 1.
        if (!blended) c.a = 1;
        gl::Uniform4f(p.color, c.r, c.g, c.b, c.a);
        gl::Uniform1i(p.premultiply, blended && m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON") ? 1 : 0);
        // These tests use the item's features even when the fallback program is bound; the
        // uniforms it lacks have location -1 and setting them does nothing.
        if (item.features & glshaders::kSurfaceLit) gl::Uniform1f(p.smoothness, m.GetFloat("_Smoothness", 0.3f));
        if (item.features & glshaders::kSurfaceGradient) {
            Color down = m.GetColor("_DownColor"), top = m.GetColor("_TopColor");
            gl::Uniform4f(p.downColor, down.r, down.g, down.b, down.a);
            gl::Uniform4f(p.topColor, top.r, top.g, top.b, top.a);
            gl::Uniform1f(p.topY, m.GetFloat("_TopY", 1));
        }
        // Binds to unit 0, which DrawCamera made active and which uTexture reads.
        if (item.features & glshaders::kSurfaceTextured) gl::BindTexture(GL_TEXTURE_2D, textures.Get(m.mainTexture()));
        if (item.features & glshaders::kSurfaceSpeedTrail) {
            const Vector4 dir = m.GetVector("forwaddDir");
            gl::Uniform1f(p.trailRange, m.GetFloat("_Range"));
            gl::Uniform3f(p.trailDir, dir.x, dir.y, dir.z);
        }
        const GlMeshCache::Entry& e = meshes.Prepare(*item.mesh, frame);
        gl::BindVertexArray(e.vao);
        // The indices come from the buffer recorded in the vertex array; nullptr is the offset 0
        // into it.
        gl::DrawElements(GL_TRIANGLES, e.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += e.indexCount / 3;
    }
    // Leaves depth writes on and blending off, whatever the last material asked for.
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
}

// Draws the particles of all systems this camera sees as one batch, refilled for each camera
// because the quads are turned to face it.
void GlRenderer::Impl::DrawParticles(World& world, const Camera& camera, const Matrix4& viewProjection) {
    particles.Clear();
    const Vector3 right = camera.transform().right(), up = camera.transform().up();
    static constexpr Vector2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (ParticleSystem* ps : ParticleSystem::allActive()) {
        if (&ps->world() != &world || (camera.cullingMask & MaskOfLayer(ps->gameObject().layer)) == 0) continue;
        for (const Particle& p : ps->particles()) {
            // Half the size goes to each side: a particle of size 0.4 reaches 0.2 from its
            // position along the camera's right and up.
            const float h = p.size * 0.5f;
            const Vector3 r = right * h, u = up * h;
            const Vector3 corners[4] = {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u};
            particles.Add(corners, kUv, ps->ColorOf(p));
        }
    }
    const int count = particles.quadCount();
    // Returns before touching any OpenGL state.
    if (count == 0) return;
    stats.particles += count;
    particles.Upload();
    gl::UseProgram(particleProgram);
    gl::UniformMatrix4fv(particleViewProjection, 1, GL_FALSE, viewProjection.m);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Particles are tested against the depth of the surfaces but write none, so they do not cut
    // holes into one another; they blend in the order they were added.
    gl::DepthMask(GL_FALSE);
    // Not turned back on here: DrawSurfaces sets the cull mode itself at the start of each list.
    gl::Disable(GL_CULL_FACE);
    particles.Draw(0, count);
    ++stats.drawCalls;
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
}

void GlRenderer::Impl::DrawInterface() {
    const UiDrawList* list = interfaceSource ? interfaceSource() : nullptr;
    if (!list) return;
    // Done before the return for an empty list, so that a changed picture is still noted in a
    // frame that draws no quads.
    for (const Image* changed : list->changedImages) textures.MarkChanged(changed);
    if (list->quads.empty()) return;
    interface.Clear();
    interfaceTextures.clear();
    interfaceRuns.clear();
    for (const UiQuad& q : list->quads) {
        const Vector3 corners[4] = {{q.corners[0].x, q.corners[0].y, 0}, {q.corners[1].x, q.corners[1].y, 0},
                                    {q.corners[2].x, q.corners[2].y, 0}, {q.corners[3].x, q.corners[3].y, 0}};
        const Vector2 uv[4] = {q.uv[0], q.uv[1], q.uv[2], q.uv[3]};
        interface.Add(corners, uv, q.color);
        // Consecutive quads on one texture (or all solid) draw in one call.
        if (interfaceTextures.empty() || interfaceTextures.back() != q.image) {
            // Only neighbours are joined, as the list's order is the drawing order: images A, A,
            // B, A give runs of 2, 1 and 1, not one run of three A.
            interfaceTextures.push_back(q.image);
            interfaceRuns.push_back(0);
        }
        ++interfaceRuns.back();
    }
    interface.Upload();
    gl::UseProgram(interfaceProgram);
    // The window's size, not the scene's: by now the scene has been stretched and drawing goes to
    // the window.
    gl::Uniform2f(interfaceScreen, static_cast<float>(ScreenInfo::width()), static_cast<float>(ScreenInfo::height()));
    gl::Uniform1i(interfaceTexture, 0);
    gl::ActiveTexture(GL_TEXTURE0);
    // The quads lie at z 0 and cover each other by their order in the list, so the scene's depth
    // must not decide.
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    int first = 0;
    for (std::size_t i = 0; i < interfaceRuns.size(); ++i) {
        // Runs follow each other in the uploaded stream: with 2, 1 and 1 quads they start at 0, 2
        // and 3.
        gl::BindTexture(GL_TEXTURE_2D, textures.Get(interfaceTextures[i]));
        interface.Draw(first, interfaceRuns[i]);
        first += interfaceRuns[i];
        ++stats.drawCalls;
    }
    stats.interfaceQuads = static_cast<int>(list->quads.size());
    gl::Disable(GL_BLEND);
    // Turned on again for the scene passes, which rely on it.
    gl::Enable(GL_DEPTH_TEST);
}

}  // namespace engine
