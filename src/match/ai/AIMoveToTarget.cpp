/*
 * Steers one character towards a scene point by renewing its agent's destination every frame, so a
 * point that moves is followed.
 */
#include "match/ai/AIMoveToTarget.h"

#include "match/characters/HumanBase.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavAgent.h"

void AIMoveToTarget::Start() {
    if (HumanBase* h = targtHuman.Get()) agent = h->GetAgent();
}

void AIMoveToTarget::Update() {
    if (!ZombieShowTimer::HasZombie) return;
    HumanBase* h = targtHuman.Get();
    engine::GameObject* point = target.Get();
    if (!h || !point || h->IsWin || h->IsDead) return;
    // Start may have found no character or agent yet, so the lookup repeats until it succeeds.
    if (!agent) agent = h->GetAgent();
    if (agent && agent->enabled()) agent->SetDestination(point->transform().position());
}
