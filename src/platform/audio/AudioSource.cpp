/*
 * Drives one effect channel of the current audio backend for a scene object. Awake turns the path
 * into a clip, Play reserves a channel when none is held and reuses it afterwards, and the
 * destructor gives it back. The channel number counts only while `backend_` is still the address
 * of Audio(), so after a change of backend the next Play reserves anew.
 */
#include "platform/audio/AudioSource.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

AudioSource::~AudioSource() { ReleaseChannel(); }

void AudioSource::Awake() {
    // A valid clip set through SetClip before Awake is kept, even when a path is given too.
    if (!clipPath.empty() && !clip_.valid()) LoadClip(clipPath);
}

void AudioSource::LoadClip(std::string path) {
    clipPath = std::move(path);
    ClipLoad load = Audio().LoadClip(clipPath);
    clip_ = load ? load.clip : AudioClip{};
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

bool AudioSource::HoldsChannel() const { return channel_ >= 0 && backend_ == &Audio(); }

// Forgets the number even when the backend has changed; releasing it there could free a channel
// that another owner reserved.
void AudioSource::ReleaseChannel() {
    if (HoldsChannel()) Audio().ReleaseEffectChannel(channel_);
    channel_ = -1;
    backend_ = nullptr;
}

bool AudioSource::Play() {
    if (!clip_.valid()) return false;
    if (!HoldsChannel()) {
        // A channel of a backend that was replaced means nothing any more.
        channel_ = Audio().ReserveEffectChannel();
        backend_ = channel_ >= 0 ? &Audio() : nullptr;
        if (channel_ < 0) {
            if (!reportedNoChannel_)
                log::Writef("audio: \"%s\" has no free channel for \"%s\"", gameObject().name.c_str(),
                            Audio().ClipPath(clip_).c_str());
            reportedNoChannel_ = true;
            return false;
        }
    }
    return Audio().PlayEffectOn(channel_, clip_, volume, loop);
}

void AudioSource::Stop() {
    if (HoldsChannel()) Audio().StopEffect(channel_);
}

bool AudioSource::isPlaying() const { return HoldsChannel() && Audio().IsEffectPlaying(channel_); }

void AudioSource::SetVolume(float value) {
    volume = ClampVolume(value);
    if (HoldsChannel()) Audio().SetEffectVolume(channel_, volume);
}

}  // namespace engine
