#pragma once
// Sound without a sound card: clips are read and checked as for real playback, channels
// keep their clip, volume and start time, and a channel reads as playing until its clip's
// length of clock time has passed. Nothing is heard.
#include <functional>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/ClipStore.h"

namespace engine {

class HeadlessAudio final : public IAudio {
public:
    // Seconds; must not run backwards within one run of a channel. A clock that reads less
    // than a channel's start time (a newer world began) ends that channel's clip.
    using Clock = std::function<double()>;

    // Without a clock, the current world's unscaled time (0 while there is no world): sound
    // ignores the time scale, as real sound does.
    explicit HeadlessAudio(int effectChannels = kDefaultEffectChannels, Clock clock = {});

    ClipLoad LoadClip(std::string_view path) override;
    const std::string& ClipPath(AudioClip clip) const override { return clips_.PathOf(clip); }

    void PlayMusic(AudioClip clip, bool loop = true) override;
    void StopMusic() override { music_.playing = false; }
    void SetMusicVolume(float volume) override { music_.volume = ClampVolume(volume); }
    float MusicVolume() const override { return music_.volume; }
    bool IsMusicPlaying() const override { return IsPlaying(music_); }
    AudioClip MusicClip() const override { return music_.clip; }

    int EffectChannelCount() const override { return static_cast<int>(effects_.size()); }
    int PlayEffect(AudioClip clip, float volume = 1, bool loop = false) override;
    bool PlayEffectOn(int channel, AudioClip clip, float volume = 1, bool loop = false) override;
    void StopEffect(int channel) override;
    void StopAllEffects() override;
    void SetEffectVolume(int channel, float volume) override;
    float EffectVolume(int channel) const override;
    bool IsEffectPlaying(int channel) const override;
    AudioClip EffectClip(int channel) const override;
    int ReserveEffectChannel() override;
    void ReleaseEffectChannel(int channel) override;

    void SetMasterVolume(float volume) override { master_ = ClampVolume(volume); }
    float MasterVolume() const override { return master_; }

    // What a listener would hear on a channel now: its volume times the master volume while
    // it plays, else 0. For tests of mixing rules.
    float AudibleMusicVolume() const;
    float AudibleEffectVolume(int channel) const;

private:
    struct Channel {
        AudioClip clip;
        float volume = 1;
        bool loop = false;
        bool playing = false;
        bool reserved = false;
        double startTime = 0;
    };

    bool IsPlaying(const Channel& c) const;
    bool ValidChannel(int channel) const;
    int FindUnreserved(bool silentOnly) const;
    void Start(Channel& c, AudioClip clip, float volume, bool loop);
    double Now() const;

    ClipStore clips_;
    Channel music_;
    std::vector<Channel> effects_;
    float master_ = 1;
    Clock clock_;
};

}  // namespace engine
