#pragma once
// `--sound-log FILE`: every sound cue the audio manager starts, one line each:
//   <match time in seconds> <sound id> <channel>
// The time is the match's own clock (the timeline's), so a cue lines up with the event that
// played it; the channel is the engine's effect channel, "music" for the music channel, or
// "none" when every channel was busy. The file is written as the run goes and flushed when
// the log closes, so a run that stops early still leaves what it heard.
#include <cstdio>
#include <memory>
#include <string>

#include "combat/audio/SoundLog.h"
#include "platform/core/Handle.h"

class MatchTimeline;

class SoundLogFile final : public ISoundLog {
public:
    // Opens (truncates) the file and installs itself; `error` names the file on failure.
    static std::unique_ptr<SoundLogFile> Open(const std::string& path, std::string& error);
    ~SoundLogFile() override;
    // Uninstalls itself and closes the file; false, with `error` naming the file and the
    // reason, when a line could not be written (a full disk). Called once, at the end.
    bool Close(std::string& error);
    SoundLogFile(const SoundLogFile&) = delete;
    SoundLogFile& operator=(const SoundLogFile&) = delete;

    void CueStarted(int id, int channel) override;

private:
    SoundLogFile(std::string path, std::FILE* file) : path_(std::move(path)), file_(file) {}
    float MatchTime();

    std::string path_;
    std::FILE* file_;
    engine::Handle<MatchTimeline> timeline_;
};
