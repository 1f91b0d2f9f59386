#pragma once
// AudioManager: every sound is an integer id (1 to 12 effects, 101 to 104 music, see
// SoundCatalogue.h), played through one manager:
// - every clip of the catalogue is loaded when the manager wakes and kept, so that no effect
//   or music change reads a file in play (an id outside the catalogue plays nothing);
// - music runs on the engine's one music channel; every change first fades it out over
//   0.1 s of engine time, then the new clip starts at `musicVolume`. A second change within
//   the fade starts another fade; the last to complete sets the clip;
// - effects run on a pool of AudioSource channels on the manager's object: a play takes a
//   free one or adds one; a finished channel goes back to the free list unless `poolCount`
//   are free already, then it is destroyed. The pool grows with simultaneous effects and
//   shrinks back to three idle channels.
// Costs: playing on a pooled channel and the per-frame upkeep allocate nothing; growing the
// pool adds a component, whose memory comes from the block pool (a channel destroyed when
// four were free gives its block back for the next one).
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "combat/audio/SoundCatalogue.h"
#include "combat/audio/SoundLog.h"
#include "foundation/settings/SoundVolume.h"
#include "foundation/singleton/Singleton.h"
#include "platform/audio/Audio.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

namespace engine {
class AudioSource;
}

class AudioManager : public Singleton<AudioManager>, public ISoundVolume {
public:
    static constexpr std::size_t kClipCount = sound_catalogue::kClipCount;
    // The most free effect channels kept.
    static constexpr std::size_t poolCount = 3;
    static constexpr float kMusicFadeSeconds = 0.1f;

    float musicVolume = 1;
    float soundVolume = 1;
    std::vector<engine::Handle<engine::AudioSource>> unusedSoundAudioSourceList;
    std::vector<engine::Handle<engine::AudioSource>> usedSoundAudioSourceList;

    AudioManager();
    void Awake() override;
    void Update() override;

    // An effect, once; `action` (if given) runs when it has finished.
    void PlaySound(int id, std::function<void()> action = {});
    // Shorthand for PlaySound without a completion action.
    void PlayAudio(int id) { PlaySound(id); }
    // An effect at a world position, on a channel of its own that goes when the clip ends.
    // The mixer has no positional sound: it is heard as any other effect.
    void Play3dSound(int id, engine::Vector3 position);
    void PlayMusic(int id, bool loop);
    // The clip for an id, loaded on first use; invalid outside the catalogue or for a file
    // that is missing or not a clip (reported once by the loader).
    engine::AudioClip GetAudioClip(int id);
    void ChangeMusicVolume(float volume);
    // Every effect channel, free or playing, takes the volume at once; 0 also mutes the music
    // and every other sound until the volume rises again.
    void ChangeSoundVolume(float volume) override;

    // ---- the channel pool ----
    engine::AudioSource* AddAudioSource();
    // A free channel moved to the playing list (a new one when none is free).
    engine::AudioSource* UnusedToUsed();
    void UsedToUnused(engine::AudioSource* source);
    // Returns the channel to the pool and runs `action` once it has stopped playing.
    void WaitPlayEnd(engine::AudioSource* source, std::function<void()> action);

    // ---- what callers and tests read ----
    // The music asked for last (it starts once its fade has run).
    int currentMusic() const { return music_; }
    bool musicLoops() const { return loop_; }
    // The music on the channel now: the last one whose fade completed; 0 before any.
    int playingMusic() const { return playingMusic_; }
    // Effect ids in the order played (the oldest dropped beyond 64).
    const std::vector<int>& played() const { return played_; }
    bool WasPlayed(int id) const;
    void ClearPlayed() { played_.clear(); }

    // Routes the settings' volume changes here (once at start-up).
    static void InstallAsSoundManager();
    // Routes the match's cues (MatchSounds) here (once at start-up).
    static void InstallAsMatchSounds();
    // Tells `log` of every cue started from now on; nullptr stops. The log must outlive its
    // installation.
    static void SetSoundLog(ISoundLog* log);

    // The resource path of a sound id; empty for an id outside the catalogue.
    static const char* AudioPath(int id) { return sound_catalogue::PathOf(id); }

private:
    struct MusicFade {
        int id = 0;
        bool loop = false;
        float from = 0;
        float elapsed = 0;
        std::int64_t startFrame = 0;
    };
    struct EndWatch {
        engine::Handle<engine::AudioSource> source;
        std::function<void()> action;
    };
    // Enough for every change a frame could ask for; a further one takes the oldest's place.
    static constexpr std::size_t kMaxFades = 4;

    void AdvanceFades(float dt);
    void StartMusic(const MusicFade& fade);
    void ReturnFinishedChannels();
    void Remember(int id);
    static void Tell(int id, int channel);

    int music_ = 0;
    bool loop_ = false;
    int playingMusic_ = 0;
    // Running fades, oldest first.
    std::array<MusicFade, kMaxFades> fades_{};
    std::size_t fadeCount_ = 0;
    std::vector<EndWatch> watches_;
    std::vector<int> played_;
    // Clip cache by catalogue slot.
    std::array<engine::AudioClip, kClipCount> audioClipDict{};
    std::array<bool, kClipCount> loaded_{};
};
