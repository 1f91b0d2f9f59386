/*
 * Keeps a target stopped until the buff is released, reusing one buff per stars object and
 * recording each stun once.
 */
#include "combat/props/VertigoBuff.h"

#include <cstdio>

#include "match/characters/HumanBase.h"
#include "match/controller/MatchTimeline.h"
#include "platform/core/GameObject.h"

void VertigoBuff::StartOn(engine::GameObject& stars, HumanBase* target, float seconds) {
    VertigoBuff* buff = stars.GetComponentInChildren<VertigoBuff>();
    if (!buff) buff = stars.AddComponent<VertigoBuff>();
    buff->Restart(target, seconds);
    // A reused buff still has the flag set from its last stun; clearing it lets the next Update
    // record the new one.
    buff->recorded_ = false;
}

void VertigoBuff::Update() {
    if (released_) return;
    if (target) {
        target->SetStop(true);
        if (!recorded_) {
            recorded_ = true;
            char seconds[16];
            std::snprintf(seconds, sizeof(seconds), "%.1f", DurationTime);
            MatchTimeline::RecordInMatch(MatchEventKind::Stun, target, seconds);
        }
    }
    BuffBase::Update();
}

void VertigoBuff::OnRelease() {
    // A repeated release must not clear a stop again.
    if (released_) return;
    if (target) target->SetStop(false);
    BuffBase::OnRelease();
}
