#pragma once
// The game's sound: clips loaded by resource path, one looping music channel and a fixed
// set of effect channels, under one master volume. Main thread only.
//
// Time: a channel plays for its clip's length of real (unscaled) time and then reads as
// stopped, unless it loops. The headless backend counts that time on the engine's clock,
// so "wait until the channel stops playing" behaves the same with and without a sound card.
//
// Volumes are 0..1; anything outside (NaN included) is clamped. What is heard on a channel
// is its own volume times the master volume.
//
// Costs: only LoadClip of a path not loaded before touches the disk or allocates; playing,
// stopping and asking are cheap enough for every frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A loaded clip. Clips live as long as the backend that loaded them; a clip of one backend
// means nothing to another.
struct AudioClip {
    std::int32_t id = -1;  // -1: no clip
    float length = 0;      // seconds
    bool valid() const { return id >= 0; }
};

enum class ClipError : std::uint8_t {
    None,
    NotFound,    // no file at the resource path (".wav" is tried first)
    Unreadable,  // the file exists but could not be read
    NotAClip,    // the file is not a sound we can play
};
const char* ToString(ClipError error);

// The result of LoadClip: a valid clip, or an error and an invalid clip.
struct ClipLoad {
    AudioClip clip;
    ClipError error = ClipError::None;
    explicit operator bool() const { return error == ClipError::None; }
};

class IAudio {
public:
    static constexpr int kDefaultEffectChannels = 16;

    virtual ~IAudio() = default;

    // ---- clips ----
    // Loads the clip at a resource path ("AudioClip/开关"), once: a second call with the same
    // path returns the same clip without touching the disk. A failure is logged with the
    // path and is not cached, so a clip written later can still be loaded.
    virtual ClipLoad LoadClip(std::string_view path) = 0;
    // The resource path a clip was loaded from; empty for an invalid clip.
    virtual const std::string& ClipPath(AudioClip clip) const = 0;

    // ---- music: one channel; its volume stays with it from clip to clip ----
    // Starts the clip from its beginning, replacing what played. An invalid clip stops music.
    virtual void PlayMusic(AudioClip clip, bool loop = true) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual float MusicVolume() const = 0;
    // A looping clip plays until stopped; any other until its length has passed.
    virtual bool IsMusicPlaying() const = 0;
    // The clip last started on the music channel (it may have finished since).
    virtual AudioClip MusicClip() const = 0;

    // ---- effects: channels 0 .. EffectChannelCount() - 1 ----
    // A channel number outside that range is a programmer's mistake: it asserts, and in a
    // release build the call does nothing (and asks read as silent).
    virtual int EffectChannelCount() const = 0;
    // Plays the clip from its start on the first channel that is neither playing nor
    // reserved, at `volume`. Returns that channel, or -1 when the clip is invalid or every
    // channel is busy (then nothing plays).
    virtual int PlayEffect(AudioClip clip, float volume = 1, bool loop = false) = 0;
    // Plays the clip from its start on `channel` (reserved or not), cutting off what it
    // played. False for a bad channel or an invalid clip.
    virtual bool PlayEffectOn(int channel, AudioClip clip, float volume = 1, bool loop = false) = 0;
    virtual void StopEffect(int channel) = 0;
    virtual void StopAllEffects() = 0;
    // Changes the channel's volume at once, for what plays on it now; the next play call on
    // the channel sets its own.
    virtual void SetEffectVolume(int channel, float volume) = 0;
    virtual float EffectVolume(int channel) const = 0;
    virtual bool IsEffectPlaying(int channel) const = 0;
    // The clip last started on a channel (it may have finished since).
    virtual AudioClip EffectClip(int channel) const = 0;

    // A channel of one's own (a looping engine sound on a model): PlayEffect never picks a
    // reserved channel. A silent channel is preferred; when every free one plays, the first
    // unreserved one is cut off. Returns -1 when every channel is reserved already.
    virtual int ReserveEffectChannel() = 0;
    // Stops the channel and hands it back to PlayEffect.
    virtual void ReleaseEffectChannel(int channel) = 0;

    // ---- everything ----
    virtual void SetMasterVolume(float volume) = 0;
    virtual float MasterVolume() const = 0;
};

// 0..1; NaN reads as 0.
float ClampVolume(float volume);

// The sound in use: a HeadlessAudio until another is installed.
IAudio& Audio();
// Installs the sound used from now on; nullptr restores a fresh HeadlessAudio. Clips of the
// previous backend become meaningless.
void SetAudio(std::unique_ptr<IAudio> audio);

}  // namespace engine
