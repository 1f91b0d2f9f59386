/*
 * Defines the gl:: pointers, null at first, and fills them in list order through SDL with a
 * context current; Load stops at the first name not found, leaving the later pointers as they
 * were.
 */
#include "platform/window/GlFunctions.h"

#include "platform/sdl/SdlLibrary.h"

namespace engine::gl {

#define NC_GL_DEFINE(type, name) type name = nullptr;
NC_GL_FUNCTIONS(NC_GL_DEFINE)
#undef NC_GL_DEFINE

bool Load(const char** missing) {
#define NC_GL_LOAD(type, name)                                                  \
    name = reinterpret_cast<type>(Sdl().GL_GetProcAddress("gl" #name));           \
    if (!name) {                                                                \
        if (missing) *missing = "gl" #name;                                     \
        return false;                                                           \
    }
    NC_GL_FUNCTIONS(NC_GL_LOAD)
#undef NC_GL_LOAD
    return true;
}

}  // namespace engine::gl
