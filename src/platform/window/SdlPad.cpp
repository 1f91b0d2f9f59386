/*
 * Keeps at most one game pad open and turns its SDL events into Input calls for the stick, buttons
 * and connection state. Handle drives everything after construction: device events open or close
 * the pad, and the other events count only when their instance id matches the open one.
 */
#include "platform/window/SdlPad.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/sdl/SdlLibrary.h"

namespace engine {
namespace {

constexpr float kAxisFull = 32767.0f;

// Buttons without a counterpart here become Count.
PadButton ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        default: return PadButton::Count;
    }
}

}  // namespace

SdlPad::SdlPad() {
    started_ = Sdl().InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) {
        log::Writef("pad: no game pads (%s)", Sdl().GetError());
        return;
    }
    OpenFirst();
}

// The pad is closed before its subsystem stops, and the subsystem is released only if it was
// started.
SdlPad::~SdlPad() {
    Close();
    if (started_) Sdl().QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Takes the first controller that opens, skipping plain joysticks and failures. With a pad already
// open the loop does nothing. Input learns the outcome either way.
void SdlPad::OpenFirst() {
    for (int i = 0; i < Sdl().NumJoysticks() && !pad_; ++i) {
        if (!Sdl().IsGameController(i)) continue;
        pad_ = Sdl().GameControllerOpen(i);
        if (!pad_) continue;
        // The loop's index is only a position in the device list; later events name the pad by
        // this instance id.
        id_ = Sdl().JoystickInstanceID(Sdl().GameControllerGetJoystick(pad_));
        const char* name = Sdl().GameControllerName(pad_);
        log::Writef("pad: %s", name ? name : "a game pad");
    }
    Input::PadConnected(pad_ != nullptr);
}

void SdlPad::Close() {
    if (pad_) Sdl().GameControllerClose(pad_);
    pad_ = nullptr;
    // No real pad has id -1, so late events from the closed one match nothing.
    id_ = -1;
    Input::PadConnected(false);
}

// Returns true for the controller events it recognises, even from a pad that is not the open one,
// and false for everything else.
bool SdlPad::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (!pad_) OpenFirst();
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (e.cdevice.which == id_) {
                // Another pad that is still plugged in takes over at once.
                Close();
                OpenFirst();
            }
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.which != id_) return true;
            // Each event carries a single axis, so the other half of the stick is kept from Input.
            // A raw y of -32767 becomes 1.
            Vector2 stick = Input::padStick();
            const float value = static_cast<float>(e.caxis.value) / kAxisFull;
            // SDL's y axis points down; ours points up (pushed forward).
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick.x = value;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick.y = -value;
            Input::PadStick(stick);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            if (e.cbutton.which == id_) Input::PadButtonDown(ButtonFromSdl(e.cbutton.button));
            return true;
        case SDL_CONTROLLERBUTTONUP:
            if (e.cbutton.which == id_) Input::PadButtonUp(ButtonFromSdl(e.cbutton.button));
            return true;
        default: return false;
    }
}

}  // namespace engine
