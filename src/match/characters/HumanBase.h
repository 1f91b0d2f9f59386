#pragma once
// Every character of a match: the player's (PlayerControl) and the AI's (AIControl). It owns
// the character's side, life state (caught, escaped), speed, the caught and rescued
// transitions, the side changes, the attack judge and the jumps through windows.
//
// A character object carries, besides its controller: a NavAgent, a collider tagged "Player",
// an AnimControl and a model group (CharacterModel). The pointers below are to components of the same object
// and live as long as the character.
#include <memory>
#include <string_view>
#include <vector>

#include "match/characters/IPlayerAttackJudge.h"
#include "match/characters/HeightCurve.h"
#include "match/characters/PlayerType.h"
#include "match/characters/Player_Parameter.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"
#include "platform/schedule/RoutineScheduler.h"

namespace engine {
class Collider;
class NavAgent;
}  // namespace engine
class AnimControl;
class CharacterModel;

class HumanBase : public engine::Component {
public:
    // Makes the attack judge for a weapon name ("gun", "dun", "hook", anything else the melee
    // swing). Installed by the attack judges' module when it registers; without one a
    // character has no judge.
    using AttackJudgeFactory = std::unique_ptr<IPlayerAttackJudge> (*)(std::string_view name, HumanBase& owner);
    static inline AttackJudgeFactory attackJudgeFactory = nullptr;

    // Navigation area of the window links: only survivors may cross them.
    static constexpr int kWindowAreaBit = 3;
    static constexpr int kSurvivorAreaMask = 15;
    // Pooled effects hung on a character at once during play (a footstep, the stun stars, a
    // shield bubble, a radar wave): its child list has room for them from the start.
    static constexpr std::size_t kEffectsCarried = 4;

    PlayerType playerType = PlayerType::Human;
    bool IsStop = false;  // movement and decisions suspended (morph, jump, wind-up, stun)
    bool IsWin = false;   // escaped through a door (final)
    engine::Vector3 WinTargetDir;  // where an escaped survivor walks out
    HeightCurve WallCurve;         // lift over the normalised time of a window jump
    CharacterModel* modelsGroup = nullptr;  // the character's model group
    // For the killer: the survivors its vision cone sees now (kept by AnimControl).
    std::vector<engine::Handle<HumanBase>> targets;
    bool BeDiscovered = false;  // seen by the killer now
    bool IsYinShen = false;     // invisible to the vision cone
    engine::Handle<HumanBase> helpTarget;  // the fallen team mate being rescued
    Player_Parameter p_Para;               // this character's own values
    std::unique_ptr<IPlayerAttackJudge> attackJudge;  // may be empty
    AnimControl* animControl = nullptr;
    engine::NavAgent* agent = nullptr;
    engine::Collider* coll = nullptr;
    float Speed = 10;    // commanded speed of the player's steering; side speed once set up
    float State = 0;     // animation state: 1 killer, -1 seen by the killer, 0 otherwise
    float speedMul = 1;  // slows and boosts
    bool IsDead = false; // caught (downed)
    float placedSpeed = 0;  // a puppeted match's: how fast the character is seen to walk
    engine::RoutineId jumpWindows{};  // the player's running window jump

    HumanBase();
    ~HumanBase() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    // Called after every side change; no behaviour of its own.
    virtual void ChangeStateAction() {}

    bool IsMe() const;
    bool IsZombie() const { return playerType == PlayerType::Zombie; }
    bool IsHuman() const { return playerType == PlayerType::Human; }
    float Magnitude() const;  // length of the agent's velocity
    engine::Vector3 Position() const;
    bool IsWalk() const;      // a path is pending or the goal is not reached yet
    // Kill_BaseSpeed for the killer, Human_BaseSpeed for a survivor.
    float SideSpeed() const;

    void SetSpeedMul(float m);
    // A lasting change of the side speed (the speed boost adds and later removes it).
    void ChangeSpeed(float delta);
    // AI only: agent speed := side speed, no multiplier (after the level set-up).
    void ApplyParameter();
    void SetStop(bool flag) { IsStop = flag; }
    void SetTarget(engine::Vector3 pos);
    void Move(engine::Vector3 offset);
    void StopMove();
    engine::NavAgent* GetAgent() const { return agent; }

    // One hit by `killer` (required): caught when health reaches 0, else "Damage".
    void PlayerDead(HumanBase* killer);
    // Gets up after a rescue or a revive.
    void PlayerRebone();
    // The poses alone, without the rules: lying caught (struck from the front or behind), and
    // up again. The player's own input closes while it lies.
    void LieDown(bool fromFront);
    void GetUp();
    void ChangeToZombie();
    void ChangeToHuman();
    // "gun", "dun", "hook", anything else the melee swing; "AttackIndex" follows 0.2 s later.
    void ChangeAttackJudge(std::string_view name);

    // AI: jump along the navigation link the agent stands on, over `duration` match seconds.
    void PlayLinkForWallAnimation(float duration);
    // Player: jump to `endPos` with the agent switched off for the jump.
    void PlayLinkForWallAnimation(float duration, engine::Vector3 endPos);

protected:
    // The side speed the agent runs at now: SideSpeed() × speedMul.
    void ApplyAgentSpeed();
    // Steered characters: a survivor facing a window right ahead jumps through it. Returns the
    // window's collider when the ray met one (jumped or not), else nullptr.
    engine::Collider* JumpWindowAhead();

private:
    engine::Routine LinkJumpRoutine(float duration);
    engine::Routine WindowJumpRoutine(float duration, engine::Vector3 endPos);
    // One frame of a jump: facing and position at normalised time k.
    void JumpPose(engine::Vector3 start, engine::Vector3 end, engine::Vector3 startFacing,
                  engine::Vector3 targetFacing, float k);
};
