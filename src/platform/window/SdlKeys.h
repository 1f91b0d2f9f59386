#pragma once
// Private: SDL key codes to our Key values.
#include <SDL.h>

#include "platform/input/Keys.h"

namespace engine {
Key KeyFromSdl(SDL_Keycode code);
}  // namespace engine
