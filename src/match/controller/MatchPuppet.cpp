/*
 * Applies decisions received from outside to the loaded match, in the terms the local rules use:
 * character flags, survivor counts, switches, doors, the reveal and its clock. Begin raises the
 * shared puppeted flag and makes the AI characters stand aside; the other calls then each stage
 * one happening. They do not check that flag themselves, so keeping them between Begin and End is
 * up to the caller.
 */
#include "match/controller/MatchPuppet.h"

#include <algorithm>
#include <vector>

#include "foundation/panels/PanelStack.h"
#include "match/ai/AIControl.h"
#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "match/level_objects/ButtonProp.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"

namespace match_puppet {
namespace {

ZombieShowTimer* TheReveal() {
    return engine::World::HasCurrent() ? engine::World::Current().FindObjectOfType<ZombieShowTimer>() : nullptr;
}

}  // namespace

void Begin(GameManager& match) {
    MatchState::Current().puppeted = true;
    // The AI's decisions stand aside as they do for a remote player's seat.
    for (HumanBase* h : match.humanBases)
        if (auto* ai = dynamic_cast<AIControl*>(h)) ai->SetSteeredFromOutside(true);
    engine::log::Writef("match: puppeted, %zu characters placed from outside", match.humanBases.size());
}

void End() {
    if (!Active()) return;
    MatchState::Current().puppeted = false;
    engine::log::Write("match: no longer puppeted");
}

void Start(GameManager& match) {
    match.GameContinue();
    PanelStack::Get().PopPanel();  // the tap prompt, over the HUD
}

void Place(HumanBase& who, engine::Vector3 position, engine::Quaternion facing, float walkSpeed) {
    // Done on each placing, so an agent that was enabled again in between is switched off before
    // the position is set.
    if (who.agent && who.agent->enabled()) who.agent->SetEnabled(false);
    engine::Transform& t = who.transform();
    position.y = t.position().y;  // the host speaks of the ground plane only
    t.SetPosition(position);
    t.SetRotation(facing);
    who.placedSpeed = walkSpeed;
}

void Reveal(HumanBase& killer) {
    // Once a killer exists, a repeated announcement is ignored rather than staged again.
    if (ZombieShowTimer* reveal = TheReveal(); reveal && !ZombieShowTimer::HasZombie) reveal->StageKiller(killer);
}

void SetCaught(HumanBase& who, bool caught) {
    // Only a change passes, so hearing the same state twice cannot move the survivor count twice.
    if (who.IsDead == caught) return;
    who.IsDead = caught;
    if (caught) {
        --GameManager::LiveHumanSize;
        who.LieDown(true);
    } else {
        ++GameManager::LiveHumanSize;
        who.GetUp();
    }
}

void SetEscaped(HumanBase& who) {
    // An escape counts once; there is no way back as there is for a catch.
    if (who.IsWin) return;
    who.IsWin = true;
    --GameManager::LiveHumanSize;
    ++GameManager::GoOutHumanSize;
}

void Press(HumanBase& presser) {
    std::vector<ButtonProp*> switches;
    presser.world().FindObjectsOfType<ButtonProp>(switches);
    ButtonProp* nearest = nullptr;
    float best = 0;
    for (ButtonProp* s : switches) {
        if (s->pressed) continue;
        const float d = (s->transform().position() - presser.Position()).SqrMagnitude();
        // Squared distances order the same as real ones and need no root. On a tie the switch
        // found first stays chosen.
        if (!nearest || d < best) nearest = s, best = d;
    }
    if (!nearest) return;
    nearest->SetColl(true);  // live now, whether or not it has risen here yet
    nearest->PlayAction(&presser);
}

void OpenDoors(GameManager& match) { match.OpenDoor(); }

void SetClock(float secondsLeft) {
    ZombieShowTimer* reveal = TheReveal();
    if (!reveal) return;
    MyTimer& clock = reveal->GameTimer;
    // The timer counts up while the caller gives time left: with a duration of 60 and 45 seconds
    // left it becomes 15. The clamp keeps it within 0 and the duration.
    clock.timer = std::clamp(clock.DurationTime - secondsLeft, 0.0f, clock.DurationTime);
}

void ShowResult(GameManager& match, bool playerWon) { match.ShowDecidedResult(playerWon); }

}  // namespace match_puppet
