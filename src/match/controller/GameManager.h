#pragma once
// GameManager: the one match controller of a level scene. It owns the list of characters,
// the survivor counts, the exit doors, the match speed and the two result latches, turns the
// match events into effects (coins, blood, camera moves, door opening) and decides the result,
// always from the point of view of the player's character.
//
// Match time: every match-logic timer advances with DeltaTime() = Speed x engine frame time,
// so Speed 0 freezes the match. The delays used here (results, door staging) are delayed
// calls on engine time and are dropped with the controller.
//
// Result latches: DelaySetWin/DelaySetDefeat set their latch at once and show the result
// later, so the first decision wins; only a revive or a skipped defeat clears them.
#include "foundation/match_state/MatchState.h"
#include <string>
#include <vector>

#include "foundation/singleton/Singleton.h"
#include "match/controller/GameDataCount.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldReaders.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class HumanBase;
class ButtonProp;
class Door;
class MatchTimeline;
namespace engine {
class ParticleSystem;
}

class GameManager : public Singleton<GameManager> {
public:
    // ---- editor values ----
    // The overlay material (a shared material by name) whose "_Color" is white with alpha 0
    // at creation and alpha 0.1 once the player is the killer; pabColor mirrors it.
    std::string pab;
    engine::Color pabColor{1, 1, 1, 0};
    engine::TemplateRef canvasTemplate;
    engine::TemplateRef helpReboneTemplate;  // carries a HelpRebone
    engine::TemplateRef bloodPool;           // carries a particle system
    engine::TemplateRef bloodSplatCritical;
    engine::TemplateRef moneyCoinTemplate;
    engine::TemplateRef XuanYunTemplate;     // carries a VertigoBuff

    // Read and written only by the upgrade screen.
    static inline bool& UIIsMove = MatchState::Current().uiIsMove;

    GameDataCount gameDataCount;
    // Every character of the level in scene order (deterministic: the killer draw's
    // fallback takes [0] or [1]).
    std::vector<HumanBase*> humanBases;

    // ---- match-wide state ----
    // Kept in the one MatchState (reset when a world ends), under their names here.
    static inline float& Speed = MatchState::Current().speed;
    static inline bool& isWin = MatchState::Current().isWin;
    static inline bool& isDead = MatchState::Current().isDead;
    static inline int& LiveHumanSize = MatchState::Current().liveHumanSize;
    static inline int& GoOutHumanSize = MatchState::Current().goOutHumanSize;
    static inline int& lastFreePropLevel = MatchState::Current().lastFreePropLevel;
    static inline int& lastUnlockPropLevel = MatchState::Current().lastUnlockPropLevel;

    // Speed x the engine's frame time of the current world.
    static float DeltaTime();
    static void SetGameSpeed(float value);  // clamped to [0, 10]

    // Read from the preference store every time; the setter writes through at once.
    static int LastFreePropLevel();
    static void SetLastFreePropLevel(int value);
    static int LastUnlockPropLevel();
    static void SetLastUnlockPropLevel(int value);

    // ---- doors and switches ----
    Door* upDoor() const;
    void SetUpDoor(Door* door);
    const std::vector<Door*>& doors() const { return doors_; }
    void SetDoors(std::vector<Door*> value) { doors_ = std::move(value); }
    bool isOpenDoor = false;
    // The switches of the main door's group / its presses still needed. Both find the main
    // door first if it has not been found; a level without a door gives none / 0.
    const std::vector<ButtonProp*>& ButtonProps();
    int ButtonSize();

    // ---- operations ----
    void GameStop();
    void GameContinue();
    void ShowCoinEffect(engine::Transform& trans, int addmoney);
    void CreatehelpRebone(engine::Vector3 pos, HumanBase* human);
    void XuanYun(HumanBase* target, float time);
    void SetWin();
    void SetDefeat();
    void DelaySetWin(float delayT);
    void DelaySetDefeat(float delayT);
    // A result decided elsewhere (an online host's), shown at once; none of the above decide
    // while the match is puppeted.
    void ShowDecidedResult(bool win);
    void OpenDoor();
    Door* FindUpDoor();
    // After a revive or a skipped defeat: clears both latches and unfreezes the match (the
    // caller moves the clock back and stuns the killer).
    void ResumeMatch();
    // Debug: press every switch of the first group / catch every survivor.
    void AllButtonTouch();
    void AllHumanKill();

    // The player's character among the match's characters (without a controller: the
    // scene's PlayerControl); null when there is none.
    static HumanBase* Player();

    // The match's event record (reveal, presses, door, catches, rescues, escapes, clock,
    // result); never null once the controller has been created.
    MatchTimeline* timeline() const;

    // ---- event handlers ----
    void ListenerDoor(HumanBase* presser, ButtonProp* button);
    void PlayerDeadListener(HumanBase* killer, HumanBase* victim);
    void PlayerReboneListener(HumanBase* rescued, HumanBase* rescuer);
    void PlayerGoOutListener(Door* door, HumanBase* human);
    void ZombieShowListener(HumanBase* killer);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void FillHumanBases();
    void PrewarmEffects();
    void ShowResult(bool win);
    void AfterButtonCounted();
    void RecordDoorOpen();
    void StageEscape(HumanBase* escaper);
    void SpawnBlood(HumanBase* victim, engine::Vector3 direction);
    void SetPabColor(engine::Color color);
    engine::Routine DoorOpeningRoutine();

    engine::Handle<Door> upDoor_;
    std::vector<Door*> doors_;
    std::vector<ButtonProp*> noButtons_;
    std::vector<engine::ParticleSystem*> frozenSystems_;  // a blood pool's, as it freezes
    engine::Handle<MatchTimeline> timeline_;
    bool subscribed_ = false;
    bool doorOpenRecorded_ = false;
};
