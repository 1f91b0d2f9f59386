#pragma once
// How the match plays its cues without knowing the sound manager: the audio (combat) installs
// its cue player here at start-up. Until one is installed the cues are silent.
class IMatchSounds {
public:
    virtual ~IMatchSounds() = default;
    virtual void PlaySound(int id) = 0;
    virtual void PlayMusic(int id, bool loop) = 0;
    virtual void ChangeMusicVolume(float volume) = 0;
};

class MatchSounds {
public:
    MatchSounds() = delete;
    // The installed player, or a silent one.
    static IMatchSounds& Get();
    // Not owned; nullptr goes back to silence.
    static void Install(IMatchSounds* sounds);
};
