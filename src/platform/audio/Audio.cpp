/*
 * Keeps the one sound backend in a slot, created on first use, that Audio() dereferences and
 * SetAudio() refills.
 */
#include "platform/audio/Audio.h"

#include <cmath>

#include "platform/audio/HeadlessAudio.h"

namespace engine {

namespace {
std::unique_ptr<IAudio>& AudioSlot() {
    static std::unique_ptr<IAudio> audio = std::make_unique<HeadlessAudio>();
    return audio;
}
}  // namespace

const char* ToString(ClipError error) {
    switch (error) {
        case ClipError::None: return "ok";
        case ClipError::NotFound: return "not found";
        case ClipError::Unreadable: return "unreadable";
        case ClipError::NotAClip: return "not a sound clip";
    }
    return "unknown";
}

float ClampVolume(float volume) {
    // NaN fails every comparison, so without its own test it would pass through both range checks
    // unchanged.
    if (std::isnan(volume) || volume < 0) return 0;
    return volume > 1 ? 1 : volume;
}

IAudio& Audio() { return *AudioSlot(); }

void SetAudio(std::unique_ptr<IAudio> audio) {
    // The assignment destroys the previous backend, so a reference kept from an earlier Audio()
    // call dangles afterwards.
    AudioSlot() = audio ? std::move(audio) : std::make_unique<HeadlessAudio>();
}

}  // namespace engine
