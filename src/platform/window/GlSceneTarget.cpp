/*
 * Caps the pixels the 3D scene costs by drawing it into an offscreen colour and depth pair and
 * then stretching the colour over the window. SceneSizeFor picks the size, EnsureSize makes the
 * textures and framebuffer for it, Bind sends the draws there and StretchToWindow puts the result
 * on the window. Create has to succeed first, since EnsureSize refuses to work without the stretch
 * program. The GL names are shared by these steps, with zero meaning "not made".
 */
#include "platform/window/GlSceneTarget.h"

#include <algorithm>
#include <cmath>

#include "platform/window/GlFramebuffer.h"
#include "platform/window/GlShaders.h"

namespace engine {
namespace {

// The window's rectangle as two triangles (corners from the vertex number, so it needs no
// vertex buffer), textured with the scene's picture.
const char* const kStretchVertex = R"(
out vec2 vUv;
const vec2 kCorners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1));
void main() {
    vec2 corner = kCorners[gl_VertexID];
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* const kStretchFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() {
    fragColor = texture(uScene, vUv);
}
)";

}  // namespace

PixelSize SceneSizeFor(PixelSize window, PixelSize cap) {
    // Multiplied as doubles, so a large window or cap cannot overflow an int. A zero on either
    // side of the cap makes the budget zero, which means no cap.
    const double pixels = static_cast<double>(window.width) * window.height;
    const double budget = static_cast<double>(cap.width) * cap.height;
    if (budget <= 0 || pixels <= budget) return window;
    // The root is taken because the scale applies to both sides: 1080 x 1920 under a 1280 x 720
    // cap gives sqrt(921600 / 2073600) = 2/3, so 720 x 1280.
    const double scale = std::sqrt(budget / pixels);
    return {std::max(1, static_cast<int>(std::lround(window.width * scale))),
            std::max(1, static_cast<int>(std::lround(window.height * scale)))};
}

GlSceneTarget::~GlSceneTarget() {
    Release();
    if (program_) gl::DeleteProgram(program_);
    if (emptyVertices_) gl::DeleteVertexArrays(1, &emptyVertices_);
}

bool GlSceneTarget::Create(std::string& error) {
    program_ = glshaders::Build(kStretchVertex, kStretchFragment, nullptr, "scene stretch", error);
    if (!program_) return false;
    sceneUniform_ = gl::GetUniformLocation(program_, "uScene");
    // The core profile draws nothing without a vertex array bound, even an empty one.
    gl::GenVertexArrays(1, &emptyVertices_);
    return true;
}

void GlSceneTarget::Release() {
    if (framebuffer_) gl::DeleteFramebuffers(1, &framebuffer_);
    if (colour_) gl::DeleteTextures(1, &colour_);
    if (depth_) gl::DeleteTextures(1, &depth_);
    // Zeroing the names makes a repeated call harmless and forces the next EnsureSize to build
    // again.
    framebuffer_ = colour_ = depth_ = 0;
    size_ = {};
}

bool GlSceneTarget::EnsureSize(PixelSize size, std::string& error) {
    // The framebuffer is tested too, because after a release the empty size alone would match a 0
    // x 0 request.
    if (framebuffer_ && size == size_) return true;
    if (!program_) {
        error = "no stretch program";
        return false;
    }
    Release();
    // Counted before the framebuffer is attempted, so a refused one counts as well.
    ++allocations_;
    auto makeTexture = [&](GLuint& texture, GLint format, GLenum pixelFormat, GLenum type) {
        gl::GenTextures(1, &texture);
        gl::BindTexture(GL_TEXTURE_2D, texture);
        gl::TexImage2D(GL_TEXTURE_2D, 0, format, size.width, size.height, 0, pixelFormat, type, nullptr);
        // There is only one mip level, and the default minifying filter would need a full chain
        // before the texture could be sampled.
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Clamping keeps the filtered lookup at a border from blending in the opposite edge.
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    };
    makeTexture(colour_, GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV);
    makeTexture(depth_, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
    gl::BindTexture(GL_TEXTURE_2D, 0);

    framebuffer_ = MakeFramebuffer(colour_, depth_, "the scene", error);
    if (!framebuffer_) {
        Release();
        return false;
    }
    // Recorded only on success, so a failed size is tried afresh on the next call.
    size_ = size;
    return true;
}

void GlSceneTarget::Bind() {
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl::Viewport(0, 0, size_.width, size_.height);
}

void GlSceneTarget::StretchToWindow(PixelSize window) {
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Viewport(0, 0, window.width, window.height);
    // Every window pixel is written: nothing to clear, test or blend.
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    gl::UseProgram(program_);
    // Sets the program in use, so it must follow UseProgram; 0 is the texture unit activated next.
    gl::Uniform1i(sceneUniform_, 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, colour_);
    gl::BindVertexArray(emptyVertices_);
    gl::DrawArrays(GL_TRIANGLES, 0, 6);
    // The picture is drawn into again next frame: it must not stay bound for sampling.
    gl::BindTexture(GL_TEXTURE_2D, 0);
    gl::Enable(GL_DEPTH_TEST);
}

}  // namespace engine
