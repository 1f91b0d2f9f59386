/*
 * Simulates playback by arithmetic on a clock. Each start goes through Start, which stamps the
 * channel with the current time, and IsPlaying later compares that stamp with the clip's length,
 * so a clip ends without an update call or event. The search for a silent channel and the audible
 * volumes rest on the same test, so they follow the clock too.
 */
#include "platform/audio/HeadlessAudio.h"

#include <cassert>

#include "platform/core/World.h"

namespace engine {

// With asserts off, a count of zero or less still gives one effect channel.
HeadlessAudio::HeadlessAudio(int effectChannels, Clock clock)
    : effects_(static_cast<std::size_t>(effectChannels > 0 ? effectChannels : 1)),
      clock_(std::move(clock)) {
    assert(effectChannels > 0);
}

double HeadlessAudio::Now() const {
    if (clock_) return clock_();
    return World::HasCurrent() ? World::Current().time().unscaledTime : 0.0;
}

ClipLoad HeadlessAudio::LoadClip(std::string_view path) {
    if (AudioClip known = clips_.Find(path); known.valid()) return {known, ClipError::None};
    // Nothing is played headless: the clip's length is all it needs.
    ClipFile file = ClipStore::ReadFormat(path);
    // A failed load is not remembered, so asking for the same path again goes back to the disk.
    if (file.error != ClipError::None) return {{}, file.error};
    return {clips_.Add(path, float(file.format.seconds())), ClipError::None};
}

bool HeadlessAudio::IsPlaying(const Channel& c) const {
    if (!c.playing) return false;
    if (c.loop) return true;
    // A clip of 2 seconds started at 10 is playing at 11.9 and over at 12. The `playing` flag
    // stays true after that, as it only records that nobody stopped the channel, so ask this
    // method and not the flag.
    const double elapsed = Now() - c.startTime;
    return elapsed >= 0 && elapsed < c.clip.length;
}

bool HeadlessAudio::ValidChannel(int channel) const {
    const bool ok = channel >= 0 && channel < EffectChannelCount();
    assert(ok && "effect channel out of range");
    return ok;
}

void HeadlessAudio::Start(Channel& c, AudioClip clip, float volume, bool loop) {
    c.clip = clip;
    c.volume = ClampVolume(volume);
    c.loop = loop;
    c.playing = true;
    c.startTime = Now();
}

void HeadlessAudio::PlayMusic(AudioClip clip, bool loop) {
    if (!clip.valid()) {
        // Only the flag is cleared: MusicClip still returns the last clip.
        music_.playing = false;
        return;
    }
    // Passing the music's own volume keeps the setting from one track to the next.
    Start(music_, clip, music_.volume, loop);
}

int HeadlessAudio::PlayEffect(AudioClip clip, float volume, bool loop) {
    if (!clip.valid()) return -1;
    // When all unreserved channels are busy the new sound is dropped with -1; nothing is cut off
    // for it.
    const int index = FindUnreserved(true);
    if (index >= 0) Start(effects_[std::size_t(index)], clip, volume, loop);
    return index;
}

int HeadlessAudio::FindUnreserved(bool silentOnly) const {
    for (std::size_t i = 0; i < effects_.size(); ++i)
        if (!effects_[i].reserved && !(silentOnly && IsPlaying(effects_[i])))
            return static_cast<int>(i);
    return -1;
}

// Does not look at `reserved`, so a reserved channel can be played by its number. A sound already
// on the channel is replaced.
bool HeadlessAudio::PlayEffectOn(int channel, AudioClip clip, float volume, bool loop) {
    if (!ValidChannel(channel) || !clip.valid()) return false;
    Start(effects_[std::size_t(channel)], clip, volume, loop);
    return true;
}

void HeadlessAudio::StopEffect(int channel) {
    if (ValidChannel(channel)) effects_[std::size_t(channel)].playing = false;
}

void HeadlessAudio::StopAllEffects() {
    for (Channel& c : effects_) c.playing = false;
}

void HeadlessAudio::SetEffectVolume(int channel, float volume) {
    if (ValidChannel(channel)) effects_[std::size_t(channel)].volume = ClampVolume(volume);
}

float HeadlessAudio::EffectVolume(int channel) const {
    return ValidChannel(channel) ? effects_[std::size_t(channel)].volume : 0.0f;
}

bool HeadlessAudio::IsEffectPlaying(int channel) const {
    return ValidChannel(channel) && IsPlaying(effects_[std::size_t(channel)]);
}

AudioClip HeadlessAudio::EffectClip(int channel) const {
    return ValidChannel(channel) ? effects_[std::size_t(channel)].clip : AudioClip{};
}

int HeadlessAudio::ReserveEffectChannel() {
    // A silent channel if there is one; else the first unreserved one is cut off.
    int index = FindUnreserved(true);
    if (index < 0) index = FindUnreserved(false);
    if (index < 0) return -1;
    Channel& c = effects_[std::size_t(index)];
    c.reserved = true;
    c.playing = false;
    return index;
}

void HeadlessAudio::ReleaseEffectChannel(int channel) {
    if (!ValidChannel(channel)) return;
    effects_[std::size_t(channel)].reserved = false;
    // Stopped as well, so that PlayEffect can pick the channel at once.
    effects_[std::size_t(channel)].playing = false;
}

float HeadlessAudio::AudibleMusicVolume() const {
    return IsPlaying(music_) ? music_.volume * master_ : 0.0f;
}

float HeadlessAudio::AudibleEffectVolume(int channel) const {
    // IsEffectPlaying goes first because it checks the range before the vector is indexed.
    return IsEffectPlaying(channel) ? effects_[std::size_t(channel)].volume * master_ : 0.0f;
}

}  // namespace engine
