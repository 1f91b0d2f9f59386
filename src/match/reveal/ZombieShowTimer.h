#pragma once
// ZombieShowTimer: the killer reveal and the match clock. Every character starts as a
// survivor; ShowTime seconds of match time after the first tap one of them is chosen as the
// killer (the player when the level or the player's side choice forces it, an AI when it is
// forced the other way, else the player with probability 0.35 from the world's seeded random
// source), the morph is staged while the match is frozen, and 2 s later the 45 s match clock
// starts. When the clock runs out the killer's side wins. A level without a killer skips
// the reveal and runs the clock only.
//
// Both countdowns advance with match time (GameManager::DeltaTime); the staging delays are
// delayed calls and routines on engine time.
#include "foundation/match_state/MatchState.h"
#include <memory>
#include <vector>

#include "foundation/singleton/Singleton.h"
#include "foundation/timers/MyTimer.h"
#include "foundation/timers/SignedTimer.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldReaders.h"
#include "platform/math/Color.h"

namespace engine {
class Light;
class Material;
}  // namespace engine
class HumanBase;

class ZombieShowTimer : public Singleton<ZombieShowTimer> {
public:
    // Seconds of the match clock.
    static constexpr float MatchClockSeconds = 45.0f;
    // How far a revive or a skipped defeat moves the clock back.
    static constexpr float ReviveClockBackSeconds = 20.0f;

    // ---- editor values ----
    engine::Handle<engine::Light> mainLight;  // dimmed by the dark reveal
    float ShowTime = 3.0f;
    std::vector<engine::TemplateRef> ZombieEffects;  // spawned at the killer during the morph
    bool SetZombieIsPlayer = false;
    bool SetZombieIsNotPlayer = false;
    bool IsNotZomble = false;

    // ---- state ----
    MyTimer ZombieTimer;  // the reveal countdown (ShowTime)
    MyTimer GameTimer;    // the match clock (45 s)
    static inline HumanBase*& ZombiePlayer = MatchState::Current().zombiePlayer;  // in the one MatchState
    static inline bool& HasZombie = MatchState::Current().hasZombie;
    std::vector<engine::GameObject*> exitLabels;  // every object tagged "Exit"
    engine::Transform* VisualField = nullptr;      // child "VisualField": the vision cone
    engine::Light* pointLight = nullptr;           // child "pointLight"
    engine::Component* fieldView = nullptr;  // the vision cone (an IVisionConeTarget)
    // The cone's shared material; its "_Color" is green for a killer player, red otherwise.
    std::shared_ptr<engine::Material> fvMat;
    engine::Color fvColor{1, 1, 1, 1};  // what was last given to fvMat
    SignedTimer timeShowCharacter;

    // ---- operations ----
    // The killer player's victory pose.
    void KillerWin();
    // Stage the reveal of `player` as the killer.
    void PlayerToZombie(HumanBase* player);
    // `killer` is the match's killer from now on (the others survivors), its reveal staged.
    void StageKiller(HumanBase& killer);
    void SetFieldOfViewData(float outRadius, float minRadius, float angle);
    // Who becomes the killer for a draw in [0, 1] (the side flags come first); null when
    // none can be chosen. Exposed so the 0.65 boundary can be checked.
    HumanBase* ChooseKiller(float draw) const;
    // Moves the match clock back (revive, skipped defeat), never below 0 elapsed.
    void MoveClockBack(float seconds = ReviveClockBackSeconds);

    void ZombieShowListener(HumanBase* killer);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void FindConeAndLights();
    void CollectExitLabels();
    void ShowExitLabels();
    void ShowCone(bool visible);
    void SetConeColor(engine::Color color);
    void RevealCountdown(float dt);
    void RevealKiller();
    void RunClock(float dt);
    void FinishStaging(HumanBase* killer);
    engine::Routine StagingRoutine(HumanBase* killer);
    engine::Routine TurnRoutine(HumanBase* killer);
    engine::Routine DarkRevealRoutine(HumanBase* killer);
    static HumanBase* Player();

    float revealElapsed_ = 0.0f;
};
