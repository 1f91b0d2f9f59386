#pragma once
// AudioManager: every sound is an integer id (1 to 12 effects, 101 to 104 music).
//
// Present, simplest form: it plays each cue through the engine's audio (a clip missing from
// the assets is logged once and then stays silent) and keeps the state callers read (current
// music, volumes, the last effects played); the channel pool and the music fade come with the
// audio module.
#include <array>
#include <functional>
#include <vector>

#include "platform/audio/Audio.h"

#include "foundation/settings/SoundVolume.h"
#include "foundation/singleton/Singleton.h"

class AudioManager : public Singleton<AudioManager>, public ISoundVolume {
public:
    // Clips of the sound catalogue (effects 1-12, music 101-104).
    static constexpr std::size_t kClipCount = 16;

    AudioManager() { played_.reserve(64); }

    // An effect, once; `action` (if given) runs when it has finished.
    void PlaySound(int id, std::function<void()> action = {});
    // Shorthand for PlaySound without a completion action.
    void PlayAudio(int id) { PlaySound(id); }
    void PlayMusic(int id, bool loop);
    void ChangeMusicVolume(float volume);
    void ChangeSoundVolume(float volume) override;

    int currentMusic() const { return music_; }
    bool musicLoops() const { return loop_; }
    float musicVolume() const { return musicVolume_; }
    float soundVolume() const { return soundVolume_; }
    // Effect ids in the order played (the oldest dropped beyond 64).
    const std::vector<int>& played() const { return played_; }
    bool WasPlayed(int id) const;
    void ClearPlayed() { played_.clear(); }

    // Routes the settings' volume changes here (once at start-up).
    static void InstallAsSoundManager();

    // The resource path of a sound id; empty for an id outside the catalogue.
    static const char* AudioPath(int id);

private:
    // The clip of an id, loaded on first use; invalid when the id or its file is missing.
    engine::AudioClip GetAudioClip(int id);

    int music_ = 0;
    bool loop_ = false;
    float musicVolume_ = 1.0f;
    float soundVolume_ = 1.0f;
    std::vector<int> played_;
    // Clip cache by slot (effects 1..12 at 0..11, music 101..104 at 12..15).
    std::array<engine::AudioClip, kClipCount> clips_{};
    std::array<bool, kClipCount> tried_{};
};
