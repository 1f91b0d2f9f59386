/*
 * Plays clips through a mixer library bound at run time. OpenSdlAudio binds the functions, starts
 * SDL's sound system, opens the device and only then makes the one SdlAudio, whose destructor
 * undoes those steps in reverse. The mixer knows what is playing, while clip, volume and
 * reservation of each channel are kept here. The function table and the two flags about the device
 * are shared by the whole process and have no lock.
 */
#include "platform/audio/sdl/SdlAudio.h"

#include <SDL_mixer.h>

#include <cassert>
#include <cmath>
#include <vector>

#include "platform/audio/ClipStore.h"
#include "platform/core/Log.h"
#include "platform/core/SharedLibrary.h"
#include "platform/sdl/SdlLibrary.h"

namespace engine {

namespace {

// The one list of mixer functions: it is expanded once to declare the pointers and once to bind
// them, so a new function needs only its name added here.
#define NC_MIXER_FUNCTIONS(X) \
    X(OpenAudio) X(CloseAudio) X(AllocateChannels) X(LoadWAV_RW) X(FreeChunk) X(PlayChannelTimed) \
    X(HaltChannel) X(Playing) X(Volume)

// SDL2_mixer's functions, called as `mix.PlayChannelTimed(...)`. Its errors are SDL's.
struct MixerApi {
// decltype takes the type from the mixer's header without calling the function, so the program
// needs no link to the library.
#define NC_MIXER_POINTER(name) decltype(&::Mix_##name) name = nullptr;
    NC_MIXER_FUNCTIONS(NC_MIXER_POINTER)
#undef NC_MIXER_POINTER
};
MixerApi mix;

// SDL and the mixer library `soname`, bound once; false with the reason when either is
// missing or lacks a function.
bool LoadMixer(const char* soname, std::string& error) {
    // The library that `mix` points into now.
    static const SharedLibrary* bound = nullptr;
    if (!LoadSdl(error)) return false;
    SharedLibrary* library = SharedLibrary::Open(soname, error);
    if (!library) return false;
    if (library == bound) return true;
    // Bound into a local copy first. The macro below returns on the first missing function, and
    // `mix` must not be left half replaced then.
    MixerApi api;
#define NC_MIXER_BIND(name) \
    if (!library->Bind(api.name, "Mix_" #name, error)) return false;
    NC_MIXER_FUNCTIONS(NC_MIXER_BIND)
#undef NC_MIXER_BIND
    mix = api;
    bound = library;
    return true;
}

// True from a successful OpenSdlAudio until the SdlAudio is destroyed; it keeps a second device
// from being opened.
bool deviceOpen = false;

// Closing SDL's sound system after a device that would not open waits for SDL's device
// watcher (a tenth of a second with ALSA). SDL's systems start and stop on the main thread
// only (their counts are shared with the window's), so the close is owed, not done at once:
// the window's first frame need not wait, and the close happens before SDL's sound starts
// again or the window takes SDL down (FinishClosingSdlAudio).
bool soundSystemCloseOwed = false;

void CloseSoundSystemLater() { soundSystemCloseOwed = true; }

class SdlAudio final : public IAudio {
public:
    explicit SdlAudio(int effectChannels)
        : effects_(static_cast<std::size_t>(effectChannels)), musicChannel_(effectChannels) {}

    ~SdlAudio() override {
        // The order matters: all channels halt first (-1 means every channel, music included), the
        // chunks are freed while the mixer is still open, and the sound system, which the device
        // needs, goes last.
        mix.HaltChannel(-1);
        for (Mix_Chunk* chunk : chunks_) mix.FreeChunk(chunk);
        mix.CloseAudio();
        Sdl().QuitSubSystem(SDL_INIT_AUDIO);
        deviceOpen = false;
    }

    ClipLoad LoadClip(std::string_view path) override {
        if (AudioClip known = clips_.Find(path); known.valid()) return {known, ClipError::None};
        ClipFile file = ClipStore::Read(path);
        if (file.error != ClipError::None) return {{}, file.error};
        // The source reads straight from `file.bytes`, which must outlive the load. The 1 makes
        // the mixer close the source, even on failure, and the chunk holds its own decoded
        // samples, so the bytes can go when this returns.
        SDL_RWops* source = Sdl().RWFromConstMem(file.bytes.data(), int(file.bytes.size()));
        Mix_Chunk* chunk = source ? mix.LoadWAV_RW(source, 1) : nullptr;
        if (!chunk) {
            log::Writef("audio: clip \"%.*s\": %s: %s", int(path.size()), path.data(),
                        ToString(ClipError::NotAClip), Sdl().GetError());
            return {{}, ClipError::NotAClip};
        }
        // Grows together with the clip table, so a clip's id is also its index in chunks_. A
        // failed load must add to neither, or later ids would play the wrong chunk.
        chunks_.push_back(chunk);
        return {clips_.Add(path, float(file.format.seconds())), ClipError::None};
    }
    const std::string& ClipPath(AudioClip clip) const override { return clips_.PathOf(clip); }

    void PlayMusic(AudioClip clip, bool loop = true) override {
        // Stored before the check, so after an invalid clip MusicClip returns that invalid clip.
        music_.clip = clip;
        if (!Valid(clip)) {
            mix.HaltChannel(musicChannel_);
            return;
        }
        Start(musicChannel_, music_, loop);
    }
    void StopMusic() override { mix.HaltChannel(musicChannel_); }
    void SetMusicVolume(float volume) override {
        // Kept without the master volume, so MusicVolume returns what was set, within the clamp.
        music_.volume = ClampVolume(volume);
        ApplyVolume(musicChannel_, music_);
    }
    float MusicVolume() const override { return music_.volume; }
    bool IsMusicPlaying() const override { return mix.Playing(musicChannel_) != 0; }
    AudioClip MusicClip() const override { return music_.clip; }

    int EffectChannelCount() const override { return static_cast<int>(effects_.size()); }
    int PlayEffect(AudioClip clip, float volume = 1, bool loop = false) override {
        if (!Valid(clip)) return -1;
        // Looks for a silent channel only; if there is none, the sound is dropped and the caller
        // gets -1.
        const int index = FindUnreserved(true);
        if (index >= 0) PlayEffectOn(index, clip, volume, loop);
        return index;
    }
    bool PlayEffectOn(int channel, AudioClip clip, float volume = 1, bool loop = false) override {
        if (!ValidChannel(channel) || !Valid(clip)) return false;
        Channel& c = effects_[std::size_t(channel)];
        c.clip = clip;
        c.volume = ClampVolume(volume);
        Start(channel, c, loop);
        return true;
    }
    void StopEffect(int channel) override {
        if (ValidChannel(channel)) mix.HaltChannel(channel);
    }
    void StopAllEffects() override {
        // One by one, because HaltChannel(-1) would stop the music too.
        for (int i = 0; i < EffectChannelCount(); ++i) mix.HaltChannel(i);
    }
    void SetEffectVolume(int channel, float volume) override {
        if (!ValidChannel(channel)) return;
        effects_[std::size_t(channel)].volume = ClampVolume(volume);
        ApplyVolume(channel, effects_[std::size_t(channel)]);
    }
    float EffectVolume(int channel) const override {
        return ValidChannel(channel) ? effects_[std::size_t(channel)].volume : 0.0f;
    }
    bool IsEffectPlaying(int channel) const override {
        return ValidChannel(channel) && mix.Playing(channel) != 0;
    }
    AudioClip EffectClip(int channel) const override {
        return ValidChannel(channel) ? effects_[std::size_t(channel)].clip : AudioClip{};
    }
    int ReserveEffectChannel() override {
        int index = FindUnreserved(true);
        // No silent channel left: take the first unreserved one and cut its sound off below. Only
        // when all are reserved does the caller get -1.
        if (index < 0) index = FindUnreserved(false);
        if (index < 0) return -1;
        effects_[std::size_t(index)].reserved = true;
        mix.HaltChannel(index);
        return index;
    }
    void ReleaseEffectChannel(int channel) override {
        if (!ValidChannel(channel)) return;
        effects_[std::size_t(channel)].reserved = false;
        mix.HaltChannel(channel);
    }

    void SetMasterVolume(float volume) override {
        master_ = ClampVolume(volume);
        // The mixer holds only the product of channel and master volume, so each channel has to be
        // set again, silent ones too.
        ApplyVolume(musicChannel_, music_);
        for (int i = 0; i < EffectChannelCount(); ++i) ApplyVolume(i, effects_[std::size_t(i)]);
    }
    float MasterVolume() const override { return master_; }

private:
    struct Channel {
        AudioClip clip;
        float volume = 1;
        bool reserved = false;
    };

    // Guards the indexing of chunks_ in Start, which does not check the id itself.
    bool Valid(AudioClip clip) const { return clip.id >= 0 && clip.id < int(chunks_.size()); }
    bool ValidChannel(int channel) const {
        const bool ok = channel >= 0 && channel < EffectChannelCount();
        assert(ok && "effect channel out of range");
        return ok;
    }
    // Reservations are known only here, not to the mixer, so each automatic choice of a channel
    // has to go through this search.
    int FindUnreserved(bool silentOnly) const {
        for (int i = 0; i < EffectChannelCount(); ++i)
            if (!effects_[std::size_t(i)].reserved && !(silentOnly && mix.Playing(i))) return i;
        return -1;
    }
    void ApplyVolume(int mixerChannel, const Channel& c) {
        // The mixer takes whole steps from 0 to 128: volume 0.5 with master 0.5 gives 32, and 0.3
        // with master 1 gives 38.4, rounded to 38.
        mix.Volume(mixerChannel, int(std::lround(c.volume * master_ * MIX_MAX_VOLUME)));
    }
    void Start(int mixerChannel, const Channel& c, bool loop) {
        // Set before playing, so that the clip does not begin at the level of the channel's
        // previous sound.
        ApplyVolume(mixerChannel, c);
        // The loop count is the number of repeats: -1 is endless, 0 plays once. The last -1 sets
        // no time limit. A failure is only logged.
        if (mix.PlayChannelTimed(mixerChannel, chunks_[std::size_t(c.clip.id)], loop ? -1 : 0, -1) < 0)
            log::Writef("audio: cannot play \"%s\": %s", clips_.PathOf(c.clip).c_str(), Sdl().GetError());
    }

    ClipStore clips_;
    std::vector<Mix_Chunk*> chunks_;  // by clip id; owned, freed with the device
    std::vector<Channel> effects_;
    Channel music_;
    int musicChannel_;
    float master_ = 1;
};

}  // namespace

std::unique_ptr<IAudio> OpenSdlAudio(const SdlAudioOptions& options) {
    assert(!deviceOpen && "one sound device at a time");
    // Repeats the assert's test for builds without asserts.
    if (deviceOpen || options.effectChannels < 1) return nullptr;
    if (std::string error; !LoadMixer(options.mixerLibrary, error)) {
        log::Writef("audio: cannot load the sound libraries (%s): the game plays without sound", error.c_str());
        return nullptr;
    }
    // Pays an owed close before the sound system starts again. Left until later, it would take
    // away the count that the new device relies on.
    FinishClosingSdlAudio();
    if (Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::Writef("audio: no sound system: %s", Sdl().GetError());
        return nullptr;
    }
    if (mix.OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, options.bufferSamples) != 0) {
        log::Writef("audio: cannot open the sound device: %s", Sdl().GetError());
        // The sound system did start, so its count still has to be given back, only later.
        CloseSoundSystemLater();
        return nullptr;
    }
    // One more for the music: 8 effect channels are mixer channels 0 to 7, and the music gets 8.
    mix.AllocateChannels(options.effectChannels + 1);
    deviceOpen = true;
    return std::make_unique<SdlAudio>(options.effectChannels);
}

void FinishClosingSdlAudio() {
    // Each owed close is paid once, so calling this again, or with nothing owed, does nothing.
    if (!soundSystemCloseOwed) return;
    soundSystemCloseOwed = false;
    Sdl().QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
