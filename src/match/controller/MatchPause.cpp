/*
 * Stops the match by saving the walking speed, touch input and engine time scale in the shared
 * match state, then zeroing or closing them, and puts back the saved values on Resume. The paused
 * flag makes a repeated call do nothing, so a second Pause cannot save the zeros over the real
 * values. Leave restores engine time alone, which leaves speed at 0 and touch closed.
 */
#include "match/controller/MatchPause.h"

#include <cstdio>

#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchTimeline.h"
#include "match/input/InputManager.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/World.h"

namespace {

// "Esc, 31.4 s on the clock, the player at (-2.10, 3.40)": what a test needs to see that
// nothing moved while the match was paused.
void DescribePause(engine::World& world, const char* reason, char (&out)[32]) {
    const ZombieShowTimer* reveal = world.FindObjectOfType<ZombieShowTimer>();
    const HumanBase* player = GameManager::Player();
    const float left = reveal ? reveal->GameTimer.DurationTime - reveal->GameTimer.timer : 0;
    const engine::Vector3 at = player ? player->Position() : engine::Vector3::Zero();
    std::snprintf(out, sizeof out, "%s|%.2f|%.2f|%.2f", reason, left, at.x, at.z);
}

}  // namespace

void MatchPause::Pause(GameManager& match, const char* reason) {
    if (paused_) return;
    paused_ = true;
    // Latched for this pause: if SetHoldsTheMatch changes meanwhile, the end of the pause still
    // restores exactly what its start saved, or nothing.
    held_ = holds_;
    engine::World& world = match.world();
    if (held_) {
        speed_ = GameManager::Speed;
        openTouch_ = InputManager::OpenTouch;
        timeScale_ = world.time().timeScale;
        GameManager::Speed = 0;
        InputManager::OpenTouch = false;
        world.SetTimeScale(0);
    }
    char detail[32];
    DescribePause(world, reason, detail);
    // Recorded even when the match is not held.
    if (MatchTimeline* timeline = match.timeline()) timeline->Record(MatchEventKind::Pause, nullptr, detail);
}

void MatchPause::Resume(GameManager& match) {
    if (!paused_) return;
    paused_ = false;
    if (held_) {
        GameManager::Speed = speed_;
        InputManager::OpenTouch = openTouch_;
        match.world().SetTimeScale(timeScale_);
    }
    if (MatchTimeline* timeline = match.timeline()) timeline->Record(MatchEventKind::PauseEnd);
}

void MatchPause::Leave() {
    if (!paused_) return;
    paused_ = false;
    if (held_ && engine::World::HasCurrent()) engine::World::Current().SetTimeScale(timeScale_);
}
