#pragma once
// Private: the first game pad through SDL's game-controller layer, fed into Input. Pads
// plugged in while the window is open are taken up as they arrive; when the pad in use goes,
// the next one still plugged in takes over.
#include <SDL.h>

namespace engine {

class SdlPad {
public:
    // Starts SDL's game-controller layer; without it (no joystick support) there is no pad.
    SdlPad();
    ~SdlPad();
    SdlPad(const SdlPad&) = delete;
    SdlPad& operator=(const SdlPad&) = delete;

    // True when the event was a pad's.
    bool Handle(const SDL_Event& e);

private:
    void OpenFirst();
    void Close();

    bool started_ = false;
    SDL_GameController* pad_ = nullptr;
    SDL_JoystickID id_ = -1;
};

}  // namespace engine
