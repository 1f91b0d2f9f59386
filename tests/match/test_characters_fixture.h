#pragma once
// A small walled-free floor with physics and navigation, and characters built the way the
// level scenes build them: a collider tagged "Player", a NavAgent, an AnimControl, a
// ModelsGroup and the controller. Models come without attack judges unless a test asks.
#include <gtest/gtest.h>

#include <string>

#include "combat/audio/AudioManager.h"
#include "foundation/events/GameEvents.h"
#include "match/input/JoyStickTest.h"
#include "platform/animation/Animator.h"
#include "support/MatchTestWorld.h"

class CharacterWorld : public WalkableTestWorld {
protected:
    CharacterWorld() : WalkableTestWorld(7, nullptr, 10) {}

    // The killer is chosen and changes over as the reveal makes it.
    static void Reveal(HumanBase* killer) { WalkableTestWorld::Reveal(killer, Side::Morphed); }

    static engine::Animator* AnimOf(HumanBase* h) { return h->animControl ? h->animControl->Anim() : nullptr; }
};
