/*
 * Looks up the SDL functions by name and publishes the table only when complete; after a failure,
 * the next LoadSdl call tries again.
 */
#include "platform/sdl/SdlLibrary.h"

#include <cassert>

#include "platform/core/SharedLibrary.h"

namespace engine {

namespace {
SdlApi api;
bool loaded = false;
}  // namespace

bool LoadSdl(std::string& error) {
    if (loaded) return true;
    SharedLibrary* library = SharedLibrary::Open("libSDL2-2.0.so.0", error);
    if (!library) return false;
    SdlApi bound;
#define NC_SDL_BIND(name) \
    if (!library->Bind(bound.name, "SDL_" #name, error)) return false;
    // Expands to one bind per listed name: `free` fills `bound.free` from "SDL_free".
    NC_SDL_FUNCTIONS(NC_SDL_BIND)
#undef NC_SDL_BIND
    api = bound;
    loaded = true;
    return true;
}

const SdlApi& Sdl() {
    assert(loaded && "LoadSdl first");
    return api;
}

}  // namespace engine
