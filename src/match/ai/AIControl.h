#pragma once
// AIControl: every character the player does not steer. Its decisions come from a small
// decision state machine (an Animator used purely as a state machine, on the character's own
// object, apart from the model's Animator): the bools "Chase", "Escape", "Touch" and "Open"
// select the state, and the behaviour attached to each state (AIStroll, AIChase, AIEscape,
// AITouch, AIOpen) decides every frame what the character does and when to leave.
//
// Per frame, after the base character step: runs the attack judge (the killer's homing and
// swing), walks an escaped survivor out through its door, holds a stopped character still,
// starts the window jump when the agent waits on a link, and plays the rescue animation.
#include <string>

#include "match/characters/PropType.h"
#include "match/ai/AI_Parameter.h"
#include "match/characters/HumanBase.h"
#include "platform/math/Vector3.h"

namespace engine {
class Animator;
}

class AIControl : public HumanBase {
public:
    // Levels lie within this many units of the origin.
    static constexpr float kLevelHalfSize = 20.0f;
    static constexpr int kRandomPosTries = 5;
    static constexpr float kWindowJumpSeconds = 0.7f;
    // Below this agent speed a survivor with a fallen team mate beside it starts the rescue pose.
    static constexpr float kHelpMaxSpeed = 0.3f;

    AI_Parameter aiParameter;
    bool hasProp = false;                         // holds a prop it may use (set by the prop AI)
    PropType propName = PropType::Epinephrine;    // that prop
    engine::Animator* AIStateAnim = nullptr;      // the decision state machine
    engine::Vector3 targetDir;                    // walking-out direction after escaping
    // A remote player's seat: the decisions stand aside and the character walks where
    // `outsideWalk` points (zero: it stands), at its side's speed, jumping the windows it
    // walks into, as the player's character follows the drag. Handing it back to the AI
    // restarts its decisions.
    void SetSteeredFromOutside(bool on);
    bool steeredFromOutside() const { return steeredFromOutside_; }
    engine::Vector3 outsideWalk;
    // The decision state machine's definition (states "stroll", "chase", "escape", "touch",
    // "open" on the bools "Chase", "Escape", "Touch", "Open").
    std::string decisionController = "animators/AIDecision";

    void Awake() override;
    void Update() override;

    // A random ground point within `range` of `pos` (x and z, clamped to the level square) that
    // does not stand on a wall; `pos` itself after 5 candidates that all did.
    engine::Vector3 GetRamdomPos(engine::Vector3 pos, float range);
    // A ray from 3 units above `pos`, straight down, 4 long, meets the layer "Wall".
    static bool PositionHasWall(engine::Vector3 pos);
    // Where that ray meets the layer "Ground"; the zero vector when it meets nothing.
    static engine::Vector3 GroundPosition(engine::Vector3 pos);
    void FllowTarget(HumanBase* target);

    // Sets one of the decision bools (nothing without a decision machine).
    void SetDecision(const char* name, bool value);
    bool GetDecision(const char* name) const;

private:
    void SetUpDecisionMachine();
    void FollowOutsideWalk();
    void WalkOut();
    void HelpAnimation();
    // Blends the facing towards `dir` (horizontal) by `t` (clamped to 1).
    void FaceTowards(engine::Vector3 dir, float t);

    bool steeredFromOutside_ = false;
};
