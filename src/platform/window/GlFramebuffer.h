#pragma once
// Private: a framebuffer over textures the caller made, for the offscreen pictures of the
// renderer (the shadow map, the scene drawn smaller).
#include <string>

#include "platform/window/GlFunctions.h"

namespace engine {

// A new framebuffer drawing into `colour` (0: none, depth only) and `depth`; 0 with the driver's
// status in `error` (naming `what`) when it is incomplete. The bound framebuffer stays bound.
GLuint MakeFramebuffer(GLuint colour, GLuint depth, const char* what, std::string& error);

}  // namespace engine
