#pragma once
// The player's character: follows the drag of InputManager at its side speed, jumps through
// windows ahead (survivors), runs its attack judge, walks out after escaping and plays the
// rescue animation.
#include "foundation/match_state/MatchState.h"
#include "match/characters/HumanBase.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
}

class PlayerControl : public HumanBase {
public:
    // The player's character; set when it is created, cleared when it is destroyed.
    static inline PlayerControl*& Instance = MatchState::Current().player;  // in the one MatchState

    engine::Handle<engine::GameObject> PlayerEffect;  // marker under the player (child "PlayerEffect")
    bool warnEffectShow = false;  // the danger overlay was already requested
    engine::Vector3 targetDir;    // where the character should face
    engine::Handle<engine::Collider> _coll;  // the window collider last found ahead

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ZombieShowListener(HumanBase* killer);
    void Turn();
    void Steer();
    void JumpWindowsCheck();
    void WarnEffect();
    void HelpAnimation();
};
