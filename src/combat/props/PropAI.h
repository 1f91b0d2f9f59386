#pragma once
// PropAI: hands props to the AI characters of a level and makes the AI killer use its own.
// Props come in with the levels: the speed boost from level 7, traps from level 9, the shield
// from level 12, the radar from level 15. It starts 1 s after the killer's reveal
// ("ZombieShow") and then runs four schedules every frame, on real time:
//   boost:  10 s after the start, then every 15 s, two AI characters (the killer included)
//           are marked as holding a boost; fewer than two left in the pool all get one;
//   traps:  at 10, 15 and 20 s the AI killer sets a trap with chance 36, 26 and 16 in 100
//           (a trap's 8 s cooldown refuses the attempt after a success);
//   shield: once, 10 s after the start, an AI survivor holding nothing gets a shield;
//   radar:  after 10 s, an AI killer that has had no target for 2 s scans.
// A held prop is used by the character's stroll state, at one chase or escape in four.
#include <vector>

#include "match/characters/PropType.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class AIControl;
class HumanBase;

class PropAI : public engine::Component {
public:
    static constexpr int epinephrineLevel = 7;
    static constexpr int setTrapLevel = 9;
    static constexpr int shieldLevel = 12;
    static constexpr int radarLevel = 15;
    static constexpr float kInitDelay = 1.0f;
    static constexpr float kRadarWait = 2.0f;
    static constexpr int kTrapChances[3] = {36, 26, 16};

    int curLevel = 0;  // 0 until the start: nothing happens before
    // The least level the schedules count with (a level built to show every prop sets it;
    // 0: the current level alone decides).
    int levelFloor = 0;
    std::vector<engine::Handle<AIControl>> humanAIs;     // the boost's pool
    engine::Handle<AIControl> zombieAI;                  // the AI killer, if any
    std::vector<engine::Handle<AIControl>> surviverAIs;  // AI survivors at the start
    float EpinephrineDelay = 10;
    float durTimer = 0;
    float durTime = 15;
    float shieldDelay = 10;
    bool shieldOnce = true;
    float RadarDelay = 10;
    float waitTime = 0;
    float setTrapDelay = 10;
    float setTrapdurTimer = 0;
    float setTrapdurTime = 5;
    bool setTrapOnce = true, setTrapTwice = true, setTrapThired = true;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The start (normally 1 s after the reveal): the level and the AI characters; the killer
    // is the one the reveal chose.
    void Init();
    // The level the schedules count with: the current level, at least levelFloor.
    int LevelNumber() const;

private:
    void ZombieShowListener(HumanBase* killer);
    engine::Routine InitRoutine();
    void EpinephrineHandOut(float dt);
    void SetTrapAttempts(float dt);
    void ShieldHandOut(float dt);
    void RadarUse(float dt);
    static void Give(AIControl& ai, PropType kind);
    // A countdown in front of a schedule: true while it still runs (it is decreased).
    static bool Waiting(float& countdown, float dt);
    bool listening_ = false;
    engine::Handle<HumanBase> revealed_;  // the killer the reveal chose
};
