#pragma once
// Who hears of every cue the audio manager starts: the headless sound log (`--sound-log`)
// and tests. Installed by the application; the manager only calls it.
class ISoundLog {
public:
    // The channel a cue went out on; effects give their engine channel (-1 when none was
    // free), music kMusicChannel.
    static constexpr int kMusicChannel = -2;

    virtual ~ISoundLog() = default;
    virtual void CueStarted(int id, int channel) = 0;
};
