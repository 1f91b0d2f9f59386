/*
 * Renders the scene's depth as the sun sees it into a square depth texture, and derives the matrix
 * that takes world positions into that texture. Create has to succeed before anything is drawn.
 * For each update, VisiblePart narrows the scene to what a camera sees, Fit turns the two boxes
 * into matrices, and Begin, Draw and End fill the map. Begin uploads the matrix that Fit stored,
 * so Fit comes first. Begin and End share one saved framebuffer and viewport, so pairs must not
 * nest.
 */
#include "platform/window/GlShadowMap.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/window/GlFramebuffer.h"
#include "platform/window/GlShaders.h"

namespace engine {

namespace {

// Depth only: the fragment stage writes nothing but the depth the rasteriser made.
const char* const kDepthVertex = R"(
in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";
const char* const kDepthFragment = R"(
void main() {}
)";

// Margin around the scene's box, so that its edges do not fall on the map's border (metres).
constexpr float kMargin = 0.5f;

// Clip space (-1..1) to texture space (0..1) on every axis.
Matrix4 ClipToTexture() {
    // Halves each axis, then adds 0.5: -1 becomes 0, 0 becomes 0.5 and 1 becomes 1. The entries
    // not set here keep Matrix4's default values.
    Matrix4 m;
    for (int i = 0; i < 3; ++i) {
        m.at(i, i) = 0.5f;
        m.at(i, 3) = 0.5f;
    }
    return m;
}

}  // namespace

// Each name is tested because Create may have stopped partway or never run. The OpenGL context
// must still be current here.
GlShadowMap::~GlShadowMap() {
    if (framebuffer_) gl::DeleteFramebuffers(1, &framebuffer_);
    if (texture_) gl::DeleteTextures(1, &texture_);
    if (program_) gl::DeleteProgram(program_);
}

bool GlShadowMap::Create(std::string& error) {
    program_ = glshaders::Build(kDepthVertex, kDepthFragment, nullptr, "shadow depth", error);
    if (!program_) return false;
    lightViewProjection_ = gl::GetUniformLocation(program_, "uLightViewProjection");
    model_ = gl::GetUniformLocation(program_, "uModel");

    gl::GenTextures(1, &texture_);
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    // The null pointer reserves storage without filling it; Begin clears the depth before anything
    // is drawn.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                   nullptr);
    // Comparisons in the sampler, filtered: each lookup is already a 2 x 2 blend of tests.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping makes a lookup beyond the map read its edge texels instead of wrapping round to the
    // opposite side.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A test passes when the surface is no farther from the sun than the stored depth: 0.40
    // against a stored 0.55 is lit, 0.60 is shadowed.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl::BindTexture(GL_TEXTURE_2D, 0);

    // ready() looks at this name, so it turns true only once every earlier step has succeeded.
    framebuffer_ = MakeFramebuffer(0, texture_, "the shadow map", error);
    return framebuffer_ != 0;
}

Bounds GlShadowMap::VisiblePart(const Bounds& scene, const Matrix4& viewProjection) {
    const Matrix4 clipToWorld = viewProjection.Inverse();
    // The box starts inside out, so the first point added sets both its ends.
    Bounds seen{Vector3(FLT_MAX, FLT_MAX, FLT_MAX), Vector3(-FLT_MAX, -FLT_MAX, -FLT_MAX)};
    auto add = [&](Vector3 p) {
        p = Vector3(std::clamp(p.x, scene.min.x, scene.max.x), std::clamp(p.y, scene.min.y, scene.max.y),
                    std::clamp(p.z, scene.min.z, scene.max.z));
        seen.min = Vector3(std::min(seen.min.x, p.x), std::min(seen.min.y, p.y), std::min(seen.min.z, p.z));
        seen.max = Vector3(std::max(seen.max.x, p.x), std::max(seen.max.y, p.y), std::max(seen.max.z, p.z));
    };
    // The two bits of the index pick the signs: 0 is (-1, -1), 1 is (1, -1), 2 is (-1, 1) and 3 is
    // (1, 1).
    for (int corner = 0; corner < 4; ++corner) {
        const float x = (corner & 1) ? 1.0f : -1.0f, y = (corner & 2) ? 1.0f : -1.0f;
        const Vector3 nearPoint = clipToWorld.MultiplyPoint({x, y, -1});
        const Vector3 farPoint = clipToWorld.MultiplyPoint({x, y, 1});
        const Vector3 ray = farPoint - nearPoint;
        // With a near point at height 10, a far point at -90 and a level of 0, t is (0 - 10) /
        // -100 = 0.1, a tenth of the way along the ray.
        for (float level : {scene.min.y, scene.max.y}) {
            // A ray that never comes down to a level (one above the horizon) ends at its far point.
            const float t = std::fabs(ray.y) > 1e-6f ? (level - nearPoint.y) / ray.y : -1;
            add(nearPoint + ray * (t > 0 && t < 1 ? t : 1.0f));
        }
    }
    return seen;
}

void GlShadowMap::Fit(Vector3 towardsSun, const Bounds& scene, const Bounds& visible) {
    // The up vector must not run parallel to the view direction. For a unit vector, 0.99 is passed
    // within about 8 degrees of vertical, and Forward takes over.
    const Quaternion facing = Quaternion::LookRotation(-towardsSun, std::fabs(towardsSun.y) > 0.99f ? Vector3::Forward()
                                                                                                    : Vector3::Up());
    const Matrix4 view = Matrix4::View(scene.center(), facing);
    // The sun's axes are turned against the world's, so all eight corners are transformed to find
    // a box's range in the sun's view.
    auto extent = [&](const Bounds& box, Vector3& lo, Vector3& hi) {
        lo = Vector3(FLT_MAX, FLT_MAX, FLT_MAX);
        hi = Vector3(-FLT_MAX, -FLT_MAX, -FLT_MAX);
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 v = view.MultiplyPoint({(corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                                                  (corner & 4) ? box.max.z : box.min.z});
            lo = Vector3(std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z));
            hi = Vector3(std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z));
        }
    };
    // The view sits at the scene's centre, so part of the scene lies behind it. If the scene's z
    // runs from -30 to 10, near is -10.5 and far is 30.5; an orthographic box may start behind the
    // eye.
    Vector3 across0, across1, along0, along1;
    extent(visible, across0, across1);
    extent(scene, along0, along1);
    // The eye looks down -z: what lies in front has negative z.
    const Matrix4 projection =
        Matrix4::Orthographic(across0.x - kMargin, across1.x + kMargin, across0.y - kMargin, across1.y + kMargin,
                              -along1.z - kMargin, -along0.z + kMargin);
    lightViewProjectionMatrix_ = projection * view;
    worldToMap_ = ClipToTexture() * lightViewProjectionMatrix_;
}

void GlShadowMap::Begin() {
    gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &savedFramebuffer_);
    gl::GetIntegerv(GL_VIEWPORT, savedViewport_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl::Viewport(0, 0, kSize, kSize);
    // Clearing depth obeys the depth mask, so writing must be on before the clear.
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    gl::Disable(GL_BLEND);
    // Both sides: thin parts (a plane, an open fan) cast too. The offset keeps a surface from
    // shadowing itself where its depth and the map's round differently.
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    // Positive values push the stored depth away from the sun, the first in proportion to the
    // surface's slope.
    gl::PolygonOffset(2.0f, 4.0f);
    gl::UseProgram(program_);
    gl::UniformMatrix4fv(lightViewProjection_, 1, GL_FALSE, lightViewProjectionMatrix_.m);
}

// Relies on the program and matrix that Begin set. The indices are 32-bit and start at offset 0 of
// the element buffer bound in the vertex array.
void GlShadowMap::Draw(const Matrix4& model, GLuint vao, GLsizei indexCount) {
    gl::UniformMatrix4fv(model_, 1, GL_FALSE, model.m);
    gl::BindVertexArray(vao);
    gl::DrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

// Blending, face culling, the depth mask, the program and the vertex array stay as Begin and Draw
// left them, so the next pass sets its own.
void GlShadowMap::End() {
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(savedFramebuffer_));
    gl::Viewport(savedViewport_[0], savedViewport_[1], savedViewport_[2], savedViewport_[3]);
}

}  // namespace engine
