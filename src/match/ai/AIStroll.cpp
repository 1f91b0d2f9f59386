/*
 * Runs the default wandering state and hands over to the others. Each update first checks for a
 * frozen match, then for a hand-over to chasing or fleeing, and only then advances the decision
 * timer, so a sighting never waits for the next decision. A decision either raises another state's
 * flag or sets a walking target. The button listener can also set a target, outside this cycle.
 */
#include "match/ai/AIStroll.h"

#include "match/ai/PropUse.h"
#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "match/ai/AIControl.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchTimeline.h"
#include "match/level_objects/ButtonProp.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace {
// Below this match speed the match counts as frozen.
constexpr float kFrozenSpeed = 0.01f;
// One try in four uses the held prop.
constexpr int kPropTryOdds = 4;
}  // namespace

AIStroll::~AIStroll() {
    // The listener is registered only in Init, so it is removed only if Init ran. Left in place,
    // it would point at a destroyed object.
    if (IsInit) EventCenter::RemoveListener<HumanBase*, ButtonProp*>(GameEvents::ButtonDown, this, &AIStroll::ButtonDownListener);
}

void AIStroll::Init(engine::Animator& animator) {
    IsInit = true;
    player = animator.gameObject().GetComponent<AIControl>();
    updateTime = MyTimer(animator.world().random().Range(kMinDecisionSeconds, kMaxDecisionSeconds));
    updateTime.SetFinish();  // the first decision is immediate
    EventCenter::AddListener<HumanBase*, ButtonProp*>(GameEvents::ButtonDown, this, &AIStroll::ButtonDownListener);
}

void AIStroll::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    if (!IsInit) Init(animator);
}

// A finished timer lets the character decide at once when it comes back to wandering.
void AIStroll::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&) { updateTime.SetFinish(); }

void AIStroll::ButtonDownListener(HumanBase*, ButtonProp* button) {
    // The state need not be active here, so a killer can be redirected in the middle of another
    // state.
    if (player && button && player->IsZombie()) player->SetTarget(button->transform().position());
}

void AIStroll::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    if (!IsInit) Init(animator);
    if (!player) return;
    // Returning before the timer advances postpones the pending decision instead of losing it.
    if (player->IsStop || player->IsDead || GameManager::Speed <= kFrozenSpeed) {
        player->StopMove();
        return;
    }
    if (HandOver()) return;
    updateTime.OnUpdate(GameManager::DeltaTime());
    if (!updateTime.IsFinish) return;
    // The interval was drawn once in Init, so each character keeps its own rhythm from one
    // decision to the next.
    updateTime.ReStart();
    Decide();
}

bool AIStroll::HandOver() {
    if (!ZombieShowTimer::HasZombie) return false;
    if (player->IsZombie()) {
        if (!player->targets.empty()) {
            player->SetDecision("Chase", true);
            PropOnce();
            return true;
        }
        // An update with nobody in sight re-arms the prop try, so staying in contact over several
        // updates gives one try, not one per frame.
        once = true;
        return false;
    }
    if (player->BeDiscovered && !player->IsDead) {
        player->SetDecision("Escape", true);
        PropOnce();
        return true;
    }
    once = true;
    return false;
}

// The rolls are made in turn, so the exit chance applies only to what the switch roll leaves. With
// presses remaining and the default 0.1 and 0.2, about 10% go to a switch, 18% (0.9 x 0.2) to the
// exit and 72% wander. Each choice clears the other's flag so that both are never raised together
// here.
void AIStroll::Decide() {
    if (player->IsHuman() && ZombieShowTimer::HasZombie) {
        engine::Random& random = player->world().random();
        const AI_Parameter& ai = player->aiParameter;
        if (GameManager::Instance()->ButtonSize() > 0 && random.Value() <= ai.HumanTouchRange) {
            player->SetDecision("Touch", true);
            player->SetDecision("Open", false);
            return;
        }
        if (random.Value() <= ai.HumanOpenRange) {
            player->SetDecision("Open", true);
            player->SetDecision("Touch", false);
            return;
        }
    }
    if (player->IsZombie() && ZombieShowTimer::HasZombie && Search()) return;
    player->SetTarget(player->GetRamdomPos(player->Position(), kWanderRange));
}

bool AIStroll::Search() {
    const float chance = player->aiParameter.ZombieSearchChance;
    GameManager* match = GameManager::Instance();
    // A chance of 0 or less returns before drawing a random number.
    if (chance <= 0 || !match || player->world().random().Value() >= chance) return false;
    engine::Vector3 place;
    const KillerSearch::Place kind = search_.Next(*player, *match, place);
    if (kind == KillerSearch::Place::None) return false;
    player->SetTarget(place);
    if (MatchTimeline* timeline = match->timeline())
        timeline->Record(MatchEventKind::Search, player, KillerSearch::PlaceName(kind));
    return true;
}

void AIStroll::PropOnce() {
    if (!once || !player->hasProp) return;
    // Cleared before the roll, so a failed try is spent too and must wait for the next re-arming.
    once = false;
    if (player->world().random().Range(0, kPropTryOdds) != 0) return;
    PropUse::Use(player, player->propName);
    player->hasProp = false;
}
