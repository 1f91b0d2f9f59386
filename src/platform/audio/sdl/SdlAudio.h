#pragma once
// Sound through SDL2_mixer: the device opened once, every clip decoded into memory at load,
// effect channels 0 .. n-1 and one more mixer channel kept for the music. Playing state is
// the mixer's own, so channels stop in real time. Main thread only.
#include <memory>

#include "platform/audio/Audio.h"

namespace engine {

struct SdlAudioOptions {
    int frequency = 44100;  // Hz of the device; clips are converted to it at load
    int effectChannels = IAudio::kDefaultEffectChannels;
    int bufferSamples = 1024;  // device buffer: latency against the risk of drop-outs
    const char* mixerLibrary = "libSDL2_mixer-2.0.so.0";  // opened with the first device
};

// Opens the sound device, loading SDL2_mixer (and SDL) the first time. nullptr, logged, when
// there is none (no sound card, no server) or the libraries are not installed, so the caller
// keeps the headless sound. Only one may be open at a time.
std::unique_ptr<IAudio> OpenSdlAudio(const SdlAudioOptions& options = {});

// A device that would not open leaves SDL's sound system to be closed (it waits a tenth of a
// second for SDL's device watcher): this closes it. Call it on the main thread before SDL
// itself is shut down (the window closed); opening sound again does it first.
void FinishClosingSdlAudio();

}  // namespace engine
