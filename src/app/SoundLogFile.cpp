/*
 * Writes a line of text for each sound cue the audio manager reports. Open creates the file and
 * installs the log, CueStarted stamps each cue with the match's time, and Close uninstalls the log
 * before closing the file. The destructor closes too, dropping the error.
 */
#include "app/SoundLogFile.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "combat/audio/AudioManager.h"
#include "match/controller/MatchTimeline.h"
#include "platform/core/World.h"

std::unique_ptr<SoundLogFile> SoundLogFile::Open(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = "cannot write the sound log " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<SoundLogFile> log(new SoundLogFile(path, file));
    std::fputs("# time id channel\n", file);
    // The audio manager gets a plain pointer while the caller owns the log, so Close has to take
    // it out again.
    AudioManager::SetSoundLog(log.get());
    return log;
}

SoundLogFile::~SoundLogFile() {
    std::string ignored;
    Close(ignored);
}

bool SoundLogFile::Close(std::string& error) {
    if (!file_) return true;
    AudioManager::SetSoundLog(nullptr);
    // ferror also catches a write that failed earlier, during the run.
    bool written = std::fflush(file_) == 0 && !std::ferror(file_);
    const int flushErrno = errno;
    // fclose stands first so that the file is closed even when the flush failed.
    written = std::fclose(file_) == 0 && written;
    file_ = nullptr;
    if (!written) error = "cannot write the sound log " + path_ + ": " + std::strerror(flushErrno ? flushErrno : errno);
    return written;
}

// The timeline is found once per match (a new match brings a new one).
float SoundLogFile::MatchTime() {
    if (!timeline_ && engine::World::HasCurrent())
        timeline_ = engine::Handle<MatchTimeline>(engine::World::Current().FindObjectOfType<MatchTimeline>());
    const MatchTimeline* timeline = timeline_.Get();
    // Cues outside a match, such as menu sounds, get time 0.
    return timeline ? timeline->matchTime() : 0.0f;
}

void SoundLogFile::CueStarted(int id, int channel) {
    const double time = MatchTime();
    if (channel == kMusicChannel)
        std::fprintf(file_, "%.3f %d music\n", time, id);
    else if (channel < 0)
        std::fprintf(file_, "%.3f %d none\n", time, id);
    else
        std::fprintf(file_, "%.3f %d %d\n", time, id, channel);
}
