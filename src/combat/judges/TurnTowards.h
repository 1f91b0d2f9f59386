#pragma once
// The weapon survivors' turn: stops the owner, turns it over `seconds` of match time to face
// `target` along the ground, releases the stop 0.3 s later (engine time) and then calls
// `onTurned` (if any) right after the turn. Start it on the owner, so that it dies with it:
//     owner->StartRoutine(TurnTowards(owner, killer, 0.2f, fire));
#include "platform/core/Handle.h"
#include "platform/core/InlineFunction.h"
#include "platform/schedule/Routine.h"

class HumanBase;

inline constexpr float kTurnReleaseSeconds = 0.3f;

engine::Routine TurnTowards(HumanBase* owner, engine::Handle<HumanBase> target, float seconds,
                            engine::InlineFunction<void()> onTurned);
