/*
 * Routes the match's cues through one process-wide pointer, with a do-nothing player behind it so
 * callers need no null check.
 */
#include "match/controller/MatchSounds.h"

namespace {

class SilentSounds final : public IMatchSounds {
public:
    void PlaySound(int) override {}
    void PlayMusic(int, bool) override {}
    void ChangeMusicVolume(float) override {}
};

SilentSounds silent;
IMatchSounds* installed = nullptr;

}  // namespace

IMatchSounds& MatchSounds::Get() { return installed ? *installed : silent; }

void MatchSounds::Install(IMatchSounds* sounds) { installed = sounds; }
