/*
 * Places a pooled trap on the floor under the user and hands it over; from Init on the trap runs
 * itself.
 */
#include "combat/props/SetTrap.h"

#include "combat/props/Trap.h"
#include "match/characters/HumanBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/World.h"

void SetTrap::StartUsing() {
    HumanBase* user = User();
    if (!CDTimer.IsFinish || !user) return;
    CDTimer.ReStart();
    NoteUse();
    const engine::Vector3 at = user->Position();
    // The height is set to 0, so a user standing at (3, 1.2, 5) leaves the trap at (3, 0, 5).
    engine::GameObject* trap = user->world().pool().Take(kTemplate, {at.x, 0, at.z}, engine::Quaternion::Identity());
    if (!trap) return;
    Trap* component = trap->GetComponent<Trap>();
    if (!component) component = trap->AddComponent<Trap>();
    component->Init(user);
}

void SetTrap::OnOverUsing() { engine::log::Writef("%s。。无需结束释放", TypeName()); }
