/*
 * Builds a framebuffer from textures the caller owns, checks it and puts the earlier draw binding
 * back on success and failure alike.
 */
#include "platform/window/GlFramebuffer.h"

namespace engine {

GLuint MakeFramebuffer(GLuint colour, GLuint depth, const char* what, std::string& error) {
    GLint previous = 0;
    gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    gl::GenFramebuffers(1, &framebuffer);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (colour) {
        gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    } else {
        // Without a colour attachment, drawing and reading colour must both be off, or desktop GL
        // may report the framebuffer incomplete.
        gl::DrawBuffer(GL_NONE);
        gl::ReadBuffer(GL_NONE);
    }
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    const GLenum status = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
    gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status == GL_FRAMEBUFFER_COMPLETE) return framebuffer;
    error = std::string(what) + "'s framebuffer is incomplete (status 0x" + std::to_string(status) + ")";
    // Only the framebuffer goes; the attached textures remain the caller's.
    gl::DeleteFramebuffers(1, &framebuffer);
    return 0;
}

}  // namespace engine
