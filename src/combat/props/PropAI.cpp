/*
 * Decides when AI characters receive or use props. The reveal event stores the killer and, after a
 * delay, Init reads the level and sorts the AI characters into the boost pool, the killer and the
 * survivors. Update then runs the schedules that the level unlocks; curLevel stays 0 until Init,
 * which keeps them idle before that. Boosts and shields are merely marked on a character through
 * Give, while traps and the radar are requested at once through PropsManager.
 */
#include "combat/props/PropAI.h"

#include <algorithm>

#include "combat/props/PropsManager.h"
#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/KeyCatalogue.h"
#include "match/ai/AIControl.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchPause.h"
#include "match/controller/MatchPuppet.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/schedule/Routine.h"
#include "platform/store/PreferenceStore.h"

void PropAI::OnEnable() {
    if (listening_) return;
    listening_ = true;
    EventCenter::AddListener<HumanBase*>(GameEvents::ZombieShow, this, &PropAI::ZombieShowListener);
}

void PropAI::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    EventCenter::RemoveListener<HumanBase*>(GameEvents::ZombieShow, this, &PropAI::ZombieShowListener);
}

void PropAI::ZombieShowListener(HumanBase* killer) {
    revealed_ = killer;
    StartRoutine(InitRoutine());
}

engine::Routine PropAI::InitRoutine() {
    co_await engine::WaitSeconds(kInitDelay);
    Init();
}

int PropAI::LevelNumber() const {
    const int level = engine::Preferences().GetInt(PrefKeys::Level.name, PrefKeys::Level.defaultValue);
    // The floor can only raise the level: a stored 5 with a floor of 12 counts as 12, which
    // unlocks boosts, traps and the shield but not the radar.
    return std::max(level, levelFloor);
}

void PropAI::Init() {
    engine::log::Write("道具AI初始化");
    curLevel = LevelNumber();
    humanAIs.clear();
    surviverAIs.clear();
    zombieAI = {};
    // The reveal's choice, not the character's side: the killer changes side only when the
    // reveal's camera reaches it, which may come after this start.
    const HumanBase* killer = revealed_.Get() ? revealed_.Get() : ZombieShowTimer::ZombiePlayer;
    // Characters that are not AIControl are passed over, so a killer of another kind leaves
    // zombieAI empty, and the trap and radar schedules then do nothing.
    for (HumanBase* h : GameManager::Instance()->humanBases) {
        auto* ai = dynamic_cast<AIControl*>(h);
        if (!ai) continue;
        humanAIs.emplace_back(ai);
        if (ai == killer)
            zombieAI = ai;
        else
            surviverAIs.emplace_back(ai);
    }
}

void PropAI::Update() {
    // Props run on real time, but not through the player's pause.
    if (MatchPause::Paused() || match_puppet::Active()) return;
    const float dt = world().time().unscaledDeltaTime;
    if (curLevel >= epinephrineLevel) EpinephrineHandOut(dt);
    if (curLevel >= setTrapLevel) SetTrapAttempts(dt);
    if (curLevel >= shieldLevel) ShieldHandOut(dt);
    if (curLevel >= radarLevel) RadarUse(dt);
}

// Answers true even in the frame that takes the countdown to 0 or below, so the schedule behind it
// acts one frame later.
bool PropAI::Waiting(float& countdown, float dt) {
    if (countdown <= 0) return false;
    countdown -= dt;
    return true;
}

void PropAI::Give(AIControl& ai, PropType kind) {
    ai.hasProp = true;
    ai.propName = kind;
    const std::string_view name = PropTypeName(kind);
    engine::log::Writef("%s获得道具。。%.*s", ai.gameObject().name.c_str(), static_cast<int>(name.size()), name.data());
}

void PropAI::EpinephrineHandOut(float dt) {
    // The second countdown is not touched until the first has run out; it starts at 0, so the
    // first hand-out directly follows the delay.
    if (Waiting(EpinephrineDelay, dt) || Waiting(durTimer, dt)) return;
    durTimer = durTime;
    // Destroyed characters must go first, since the search and the draws below use the handles
    // unchecked.
    std::erase_if(humanAIs, [](const engine::Handle<AIControl>& h) { return !h.Get(); });
    // One holder of another prop leaves the pool at each hand-out.
    auto other = std::find_if(humanAIs.begin(), humanAIs.end(), [](const engine::Handle<AIControl>& h) {
        return h->hasProp && h->propName != PropType::Epinephrine;
    });
    if (other != humanAIs.end()) humanAIs.erase(other);
    if (humanAIs.size() < 2) {
        for (const engine::Handle<AIControl>& h : humanAIs) Give(*h.Get(), PropType::Epinephrine);
        return;
    }
    engine::Random& random = world().random();
    // A drawn character leaves the pool, so the two differ and later hand-outs reach others: a
    // pool of four is empty after two rounds.
    for (int n = 0; n < 2; ++n) {
        const auto pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(humanAIs.size())));
        Give(*humanAIs[pick].Get(), PropType::Epinephrine);
        humanAIs.erase(humanAIs.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

void PropAI::SetTrapAttempts(float dt) {
    AIControl* killer = zombieAI.Get();
    if (!killer) return;
    if (Waiting(setTrapDelay, dt) || Waiting(setTrapdurTimer, dt)) return;
    setTrapdurTimer = setTrapdurTime;
    bool* attempts[3] = {&setTrapOnce, &setTrapTwice, &setTrapThired};
    int chance = -1;
    // Takes the first flag still set and clears it whether or not the draw succeeds, so the
    // chances go 36, 26, 16 and then the attempts end. A draw of 35 passes the first attempt, 36
    // fails it.
    for (int i = 0; i < 3 && chance < 0; ++i)
        if (*attempts[i]) {
            *attempts[i] = false;
            chance = kTrapChances[i];
        }
    if (chance < 0) return;
    if (world().random().Range(0, 100) >= chance) return;
    engine::log::Write("设置陷阱");
    PropsManager::Instance()->UseProp(killer, PropType::SetTrap);
}

void PropAI::ShieldHandOut(float dt) {
    if (Waiting(shieldDelay, dt) || !shieldOnce) return;
    // Cleared before the search: if no survivor qualifies, there is no second try.
    shieldOnce = false;
    engine::Random& random = world().random();
    while (!surviverAIs.empty()) {
        const auto pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(surviverAIs.size())));
        AIControl* ai = surviverAIs[pick].Get();
        if (ai && !ai->hasProp) {
            Give(*ai, PropType::Shield);
            return;
        }
        // Dropping an unfit pick shrinks the list, which is what ends the loop.
        surviverAIs.erase(surviverAIs.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

void PropAI::RadarUse(float dt) {
    AIControl* killer = zombieAI.Get();
    if (!killer || Waiting(RadarDelay, dt)) return;
    // A target on the list restarts the wait, so the 2 s without one must be unbroken.
    if (!killer->targets.empty()) {
        waitTime = 0;
        return;
    }
    waitTime += dt;
    if (waitTime < kRadarWait) return;
    waitTime = 0;
    engine::log::Write("僵尸使用雷达");
    PropsManager::Instance()->UseProp(killer, PropType::Radar);
}
