/*
 * Renders scene depth from the sun into a square texture that lit surfaces compare against,
 * redrawing as little as possible. Fit derives the matrices from the scene's box, and both layers
 * are drawn with them. The box list stale_ ties the frames together: still-layer edits and moving
 * casters add to it, and BeginMoving copies those boxes from the still layer into the map and
 * empties it. Boxes added by AddMoving therefore wait there until the next frame's BeginMoving.
 * Drawing calls belong between Begin, which binds the program they set uniforms on, and End.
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

// Margin around the scene's box, so that its edges do not fall on the map's border, and room
// above it (metres).
constexpr float kMargin = 0.5f;
// Added on top of kMargin, so the fitted box reaches 2 m above the scene's highest point but only
// 0.5 m past its other sides.
constexpr float kHeadroom = 1.5f;

// Clip space (-1..1) to texture space (0..1) on every axis.
Matrix4 ClipToTexture() {
    // Each axis becomes 0.5 * v + 0.5: -1 gives 0, 0 gives 0.5 and 1 gives 1.
    Matrix4 m;
    for (int i = 0; i < 3; ++i) {
        m.at(i, i) = 0.5f;
        m.at(i, 3) = 0.5f;
    }
    return m;
}

}  // namespace

// The moving casters' vertices go to the driver as they are: three floats each.
static_assert(sizeof(Vector3) == 3 * sizeof(float));

// Boxes::Add stops at kMaxBoxes, so the box list never outgrows this reservation.
GlShadowMap::GlShadowMap() {
    stale_.boxes.reserve(kMaxBoxes);
    movingVertices_.reserve(kMovingVertices);
    movingIndices_.reserve(kMovingIndices);
}

// Needs the GL context current. The zero checks let it clean up after a Create that stopped
// halfway or never ran.
GlShadowMap::~GlShadowMap() {
    for (GLuint* f : {&framebuffer_, &stillFramebuffer_})
        if (*f) gl::DeleteFramebuffers(1, f);
    for (GLuint* t : {&texture_, &stillTexture_})
        if (*t) gl::DeleteTextures(1, t);
    if (program_) gl::DeleteProgram(program_);
    for (GLuint* b : {&movingVertexBuffer_, &movingIndexBuffer_})
        if (*b) gl::DeleteBuffers(1, b);
    if (movingVao_) gl::DeleteVertexArrays(1, &movingVao_);
}

namespace {
GLuint MakeDepthTexture() {
    GLuint texture = 0;
    gl::GenTextures(1, &texture);
    gl::BindTexture(GL_TEXTURE_2D, texture);
    // Storage only: the contents are undefined until a clear or a copy fills them. Both layers
    // come from here, which gives them the identical format a depth blit demands.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, GlShadowMap::kSize, GlShadowMap::kSize, 0,
                   GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // Comparisons in the sampler, filtered: each lookup is already a 2 x 2 blend of tests.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup returns the result of a test instead of a depth. With LEQUAL, a surface at 0.40
    // passes against a stored 0.55 and is lit, while one at 0.60 fails because something nearer
    // the sun covers it.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    return texture;
}
}  // namespace

// On failure, whatever was already made stays in the members for the destructor. The map's own
// framebuffer is made after the still layer's, so ready() stays false if any earlier step failed.
bool GlShadowMap::Create(std::string& error) {
    program_ = glshaders::Build(kDepthVertex, kDepthFragment, nullptr, "shadow depth", error);
    if (!program_) return false;
    lightViewProjection_ = gl::GetUniformLocation(program_, "uLightViewProjection");
    model_ = gl::GetUniformLocation(program_, "uModel");
    texture_ = MakeDepthTexture();
    stillTexture_ = MakeDepthTexture();
    stillFramebuffer_ = MakeFramebuffer(0, stillTexture_, "the shadow map's still layer", error);
    if (!stillFramebuffer_) return false;
    framebuffer_ = MakeFramebuffer(0, texture_, "the shadow map", error);
    if (!framebuffer_) return false;
    gl::GenVertexArrays(1, &movingVao_);
    gl::GenBuffers(1, &movingVertexBuffer_);
    gl::GenBuffers(1, &movingIndexBuffer_);
    // The vertex array records the index buffer binding and, through VertexAttribPointer, the
    // vertex buffer bound at that moment, so both must be bound before the attribute is described.
    gl::BindVertexArray(movingVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, movingVertexBuffer_);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, movingIndexBuffer_);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    gl::BindVertexArray(0);
    return true;
}

// Compares with the box including its margins, so a scene may grow by up to 0.5 m sideways before
// a new Fit is needed. A scene that shrinks stays covered; before the first Fit nothing is.
bool GlShadowMap::Covers(Vector3 towardsSun, const Bounds& scene) const {
    return fitted_ && towardsSun == towardsSun_ && scene.min.x >= fittedBox_.min.x && scene.min.y >= fittedBox_.min.y &&
           scene.min.z >= fittedBox_.min.z && scene.max.x <= fittedBox_.max.x && scene.max.y <= fittedBox_.max.y &&
           scene.max.z <= fittedBox_.max.z;
}

void GlShadowMap::Fit(Vector3 towardsSun, const Bounds& scene) {
    // Up cannot orient a view that looks almost straight along it, so a nearly vertical sun
    // (within about 8 degrees, for a unit vector) uses Forward instead.
    const Quaternion facing = Quaternion::LookRotation(-towardsSun, std::fabs(towardsSun.y) > 0.99f ? Vector3::Forward()
                                                                                                    : Vector3::Up());
    const Matrix4 view = Matrix4::View(scene.center(), facing);
    // Room for characters a little beyond what stood still, above all (a jump, a tall killer).
    const Bounds box{scene.min - Vector3(kMargin, kMargin, kMargin),
                     scene.max + Vector3(kMargin, kMargin + kHeadroom, kMargin)};
    Vector3 lo(FLT_MAX, FLT_MAX, FLT_MAX), hi(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the corner number choose min or max per axis: 5 (binary 101) takes max x,
        // min y and max z.
        const Vector3 v = view.MultiplyPoint({(corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                                              (corner & 4) ? box.max.z : box.min.z});
        lo = Vector3(std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z));
        hi = Vector3(std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z));
    }
    // The eye looks down -z: what lies in front has negative z.
    const Matrix4 projection = Matrix4::Orthographic(lo.x, hi.x, lo.y, hi.y, -hi.z, -lo.z);
    // The view's origin is the scene's centre, so part of the box lies behind the eye and the near
    // distance is negative: z from -12 to 8 gives near -8 and far 12.
    lightViewProjectionMatrix_ = projection * view;
    worldToMap_ = ClipToTexture() * lightViewProjectionMatrix_;
    towardsSun_ = towardsSun;
    fittedBox_ = box;
    fitted_ = true;
}

// Projects all eight corners, because a box aligned to the world's axes is generally turned as the
// sun sees it, and returns the rectangle around them. x1 and y1 are exclusive.
GlShadowMap::TexelBox GlShadowMap::TexelsOf(const Bounds& b) const {
    float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p = worldToMap_.MultiplyPoint(
            {(corner & 1) ? b.max.x : b.min.x, (corner & 2) ? b.max.y : b.min.y, (corner & 4) ? b.max.z : b.min.z});
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // Texels of slack on each side: a rasterised edge may touch the texel its box ends in.
    auto texel = [](float at, float slack) {
        // Clamping gives a box wholly outside the map zero width or height, which Boxes::Add
        // ignores.
        return std::clamp(static_cast<int>(std::floor(at * kSize + slack)), 0, kSize);
    };
    // For x from 0.25 to 0.5 the edges are at texels 512 and 1024, giving 510 to 1027. The last
    // texel included is 1026, two past the edge, because the end is exclusive.
    return {texel(x0, -2), texel(y0, -2), texel(x1, 3), texel(y1, 3)};
}

// Keeps the list short by growing the first box that the new one meets. Empty boxes are dropped,
// and once `all` is set single boxes no longer matter.
void GlShadowMap::Boxes::Add(const TexelBox& box) {
    if (all || box.x1 <= box.x0 || box.y1 <= box.y0) return;
    // The parts of one character overlap: they become one copy.
    for (TexelBox& b : boxes) {
        // Boxes that merely touch merge too: {10, 10, 20, 20} and {20, 15, 30, 25} become {10, 10,
        // 30, 25}.
        if (box.x0 <= b.x1 && b.x0 <= box.x1 && box.y0 <= b.y1 && b.y0 <= box.y1) {
            b = {std::min(b.x0, box.x0), std::min(b.y0, box.y0), std::max(b.x1, box.x1), std::max(b.y1, box.y1)};
            return;
        }
    }
    if (boxes.size() == kMaxBoxes) {
        all = true;
        return;
    }
    boxes.push_back(box);
}

// Saves what End gives back, then sets the state shared by both layers. Depth writes must be on
// for the clears as well as the draws, since the depth mask also blocks glClear.
void GlShadowMap::Begin() {
    gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &savedFramebuffer_);
    gl::GetIntegerv(GL_VIEWPORT, savedViewport_);
    gl::Viewport(0, 0, kSize, kSize);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    // Both sides: thin parts (a plane, an open fan) cast too. The offset keeps a surface from
    // shadowing itself where its depth and the map's round differently.
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    gl::PolygonOffset(2.0f, 4.0f);
    gl::UseProgram(program_);
}

// Sets the matrix along with the target, so a Fit made since the last use takes effect. The depth
// program must be current.
void GlShadowMap::Target(GLuint framebuffer) {
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl::UniformMatrix4fv(lightViewProjection_, 1, GL_FALSE, lightViewProjectionMatrix_.m);
}

// Everything in the layer is replaced, so the next BeginMoving has to copy it whole.
void GlShadowMap::BeginStill() {
    Target(stillFramebuffer_);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    stale_.Clear();
    stale_.all = true;
}

void GlShadowMap::BeginStillPatch(const Bounds& worldBox) {
    const TexelBox box = TexelsOf(worldBox);
    Target(stillFramebuffer_);
    // The scissor confines both the clear and the following draws, so still casters reaching
    // beyond the box leave the rest of the layer untouched.
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    stale_.Add(box);
}

// Must come before BeginMoving: the scissor test also clips blits, and would cut its copies down
// to this patch.
void GlShadowMap::EndStillPatch() { gl::Disable(GL_SCISSOR_TEST); }

// Draws over the existing depth without clearing. The caster's box becomes stale so that the map
// receives it at the next BeginMoving.
void GlShadowMap::AddToStill(const Matrix4& model, const Bounds& worldBox, GLuint vao, GLsizei indexCount) {
    Target(stillFramebuffer_);
    stale_.Add(TexelsOf(worldBox));
    Draw(model, vao, indexCount);
}

// Same size, same format, no scaling: the driver copies the texels as they are.
void GlShadowMap::CopyStill(const TexelBox& box) {
    gl::BlitFramebuffer(box.x0, box.y0, box.x1, box.y1, box.x0, box.y0, box.x1, box.y1, GL_DEPTH_BUFFER_BIT,
                        GL_NEAREST);
}

// The copies need the two framebuffers bound separately for reading and drawing; Target then binds
// the map for both. The list is emptied only after copying, leaving it free to collect this
// frame's moving casters.
void GlShadowMap::BeginMoving() {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, stillFramebuffer_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    if (stale_.all) {
        CopyStill({0, 0, kSize, kSize});
    } else {
        for (const TexelBox& box : stale_.boxes) CopyStill(box);
    }
    stale_.Clear();
    movingVertices_.clear();
    movingIndices_.clear();
    Target(framebuffer_);
}

// Transforms on the CPU, so that parts with different matrices can share one draw. The box is
// noted for the next frame's copy, which erases the caster from where it stands now.
void GlShadowMap::AddMoving(const Matrix4& model, const Bounds& worldBox, const Mesh& mesh) {
    stale_.Add(TexelsOf(worldBox));
    // Indices are shifted past the vertices already gathered: after a mesh of 8 vertices, the next
    // one's index 2 becomes 10.
    const auto first = static_cast<std::uint32_t>(movingVertices_.size());
    for (const Vector3& v : mesh.vertices()) {
        movingVertices_.push_back({model.at(0, 0) * v.x + model.at(0, 1) * v.y + model.at(0, 2) * v.z + model.at(0, 3),
                                   model.at(1, 0) * v.x + model.at(1, 1) * v.y + model.at(1, 2) * v.z + model.at(1, 3),
                                   model.at(2, 0) * v.x + model.at(2, 1) * v.y + model.at(2, 2) * v.z + model.at(2, 3)});
    }
    for (std::uint32_t i : mesh.indices()) movingIndices_.push_back(first + i);
}

void GlShadowMap::DrawMoving() {
    if (movingIndices_.empty()) return;
    // Bound before the uploads because the index buffer target belongs to the bound vertex array;
    // the vertex buffer target does not, hence its own bind below.
    gl::BindVertexArray(movingVao_);
    // The buffers grow with the most a frame has had; each frame only overwrites them.
    auto upload = [](GLenum target, std::size_t bytes, std::size_t& capacity, const void* data) {
        if (bytes > capacity) {
            // Doubling avoids reallocating for small increases: a first need of 1000 bytes
            // reserves 2000, and a later 1800 fits.
            capacity = bytes * 2;
            gl::BufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        }
        gl::BufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    };
    gl::BindBuffer(GL_ARRAY_BUFFER, movingVertexBuffer_);
    upload(GL_ARRAY_BUFFER, movingVertices_.size() * sizeof(Vector3), movingVertexCapacity_, movingVertices_.data());
    upload(GL_ELEMENT_ARRAY_BUFFER, movingIndices_.size() * sizeof(std::uint32_t), movingIndexCapacity_,
           movingIndices_.data());
    // The vertices are already in world coordinates, so this replaces whatever model matrix an
    // earlier Draw left in the program.
    gl::UniformMatrix4fv(model_, 1, GL_FALSE, Matrix4::Identity().m);
    gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(movingIndices_.size()), GL_UNSIGNED_INT, nullptr);
}

// Draws into the layer last targeted. The vertex array must supply positions at attribute 0 and
// hold 32-bit triangle indices.
void GlShadowMap::Draw(const Matrix4& model, GLuint vao, GLsizei indexCount) {
    gl::UniformMatrix4fv(model_, 1, GL_FALSE, model.m);
    gl::BindVertexArray(vao);
    gl::DrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

// Only the framebuffer and viewport return to their saved values. Culling and blending stay
// disabled, and the depth program stays bound.
void GlShadowMap::End() {
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(savedFramebuffer_));
    gl::Viewport(savedViewport_[0], savedViewport_[1], savedViewport_[2], savedViewport_[3]);
}

}  // namespace engine
