/*
 * Pays out a coin by broadcasting the money and then asking the match controller, if there is one,
 * for the visual effect.
 */
#include "match/level_objects/CoinProp.h"

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "platform/core/World.h"

namespace {
constexpr int kCoinValue = 1;
constexpr int kCoinEffectValue = 5;
}  // namespace

// PlayAction does not look at who collected the coin, so this test is what singles out the player.
bool CoinProp::CustonBool(HumanBase* human) { return human && human->IsMe(); }

void CoinProp::PlayAction(HumanBase* /*human*/) {
    EventCenter::Broadcast<int>(GameEvents::AddMoney, kCoinValue);
    if (GameManager* match = world().FindObjectOfType<GameManager>())
        match->ShowCoinEffect(transform(), kCoinEffectValue);
}
