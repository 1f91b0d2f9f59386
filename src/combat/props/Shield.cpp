/*
 * Hangs a pooled bubble on the wearer and spends it on one killing blow. TimedProp drives Apply,
 * WhileActive and Undo; the blow arrives separately through the event centre, and BreakOut then
 * ends the effect early.
 */
#include "combat/props/Shield.h"

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "match/characters/HumanBase.h"
#include "match/controller/MatchTimeline.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace {
const engine::Vector3 kBubbleOffset{0, 0.65f, 0};
}

Shield::Shield(HumanBase* owner) : TimedProp(owner, kCDTime, kDurTime) {
    EventCenter::AddListener<HumanBase*>(GameEvents::WillKillPlayer, this, &Shield::ShieldProtect);
}

// Must mirror the constructor's call, or the event centre would keep calling a destroyed shield.
Shield::~Shield() { EventCenter::RemoveListener<HumanBase*>(GameEvents::WillKillPlayer, this, &Shield::ShieldProtect); }

void Shield::Apply(HumanBase& user) {
    engine::World& world = user.world();
    shieldIns = world.pool().Take(kTemplate, user.Position() + kBubbleOffset, engine::Quaternion::Identity(),
                                  &user.transform());
    if (engine::GameObject* bubble = shieldIns.Get()) {
        // Set again in the wearer's space, because Take was given a world position.
        bubble->transform().SetLocalPosition(kBubbleOffset);
        bubble->transform().SetRotation(engine::Quaternion::Identity());
    }
    engine::log::Write("护盾开启");
}

void Shield::WhileActive(HumanBase& /*user*/) {
    // The bubble does not turn with its wearer.
    if (engine::GameObject* bubble = shieldIns.Get()) bubble->transform().SetRotation(engine::Quaternion::Identity());
}

void Shield::Undo(HumanBase& user) {
    if (engine::GameObject* bubble = shieldIns.Get()) user.world().pool().Return(bubble);
    // The returned bubble may be handed out again, so this handle must not reach it any more.
    shieldIns = {};
    engine::log::Write("护盾消失");
}

void Shield::ShieldProtect(HumanBase* hb) {
    HumanBase* user = User();
    // isDurTime is false once the bubble has burst, so a second blow finds no protection.
    if (!hb || hb != user || !isDurTime) return;
    user->p_Para.Human_Health += 1;
    MatchTimeline::RecordInMatch(MatchEventKind::ShieldAbsorb, user);
    BreakOut();
}
