#pragma once
// The SDL2 functions the window, the game pad and the sound mixer call, loaded from
// libSDL2-2.0.so.0 the first time a window or a sound device opens. Call them as
// `Sdl().CreateWindow(...)`. Main thread only.
#include <SDL.h>

#include <string>

namespace engine {

#define NC_SDL_FUNCTIONS(X)                                                                            \
    X(CreateWindow) X(DestroyWindow) X(GetError) X(SetHint) X(InitSubSystem) X(QuitSubSystem)          \
    X(GL_CreateContext) X(GL_DeleteContext) X(GL_GetDrawableSize) X(GL_GetProcAddress)                 \
    X(GL_SetAttribute) X(GL_SetSwapInterval) X(GL_SwapWindow) X(GetWindowDisplayIndex)                \
    X(GetWindowFlags) X(GetWindowPosition) X(GetWindowSize) X(SetWindowBordered)                       \
    X(SetWindowFullscreen) X(SetWindowPosition) X(SetWindowSize) X(RaiseWindow) X(GetDisplayBounds)    \
    X(PollEvent) X(StartTextInput) X(GetClipboardText) X(SetClipboardText) X(free)                     \
    X(NumJoysticks) X(IsGameController) X(GameControllerOpen) X(GameControllerClose)                   \
    X(GameControllerGetJoystick) X(GameControllerName) X(JoystickInstanceID) X(RWFromConstMem)

struct SdlApi {
#define NC_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
    NC_SDL_FUNCTIONS(NC_SDL_POINTER)
#undef NC_SDL_POINTER
};

// Loads SDL2 once; false, with the reason in `error`, when it is not installed or lacks a
// function (then nothing of it may be called).
bool LoadSdl(std::string& error);
// The functions; LoadSdl must have succeeded.
const SdlApi& Sdl();

}  // namespace engine
