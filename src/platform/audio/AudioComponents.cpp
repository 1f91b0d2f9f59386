/*
 * Ties four scene-data keys to AudioSource members; "clip" fills only the path string, and the
 * sound itself is loaded later, in Awake.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/data/ComponentTypes.h"

namespace engine {

void RegisterAudioComponents() {
    ComponentTypes::Get()
        .Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clipPath)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("playOnAwake", &AudioSource::playOnAwake);
}

}  // namespace engine
