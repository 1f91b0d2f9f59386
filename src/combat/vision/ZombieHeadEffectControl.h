#pragma once
// ZombieHeadEffectControl: the icons floating over the killer. An exclamation mark when the
// killer starts seeing somebody (with the alert sound, at most once every 5 s), a question
// mark when it loses everyone; each icon stays up 1 s. When the player is the killer,
// survivors within Radius leave a footstep effect every 2 s.
//
// The scripted chase of some levels disables the per-frame run and drives the icons itself
// through UpdatePosition and SetMesh.
#include <vector>

#include "foundation/timers/MyTimer.h"
#include "foundation/timers/SignedTimer.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "match/ai/KillerHeadIcons.h"
#include "platform/data/FieldReaders.h"

namespace engine {
class GameObject;
}
class GameManager;

class ZombieHeadEffectControl : public KillerHeadIcons {
public:
    static constexpr int kAlertSound = 7;
    static constexpr float kFootstepSeconds = 2.0f;
    static constexpr float kFootstepLifeSeconds = 1.98f;
    static constexpr float kYaw = 90.0f;

    // ---- editor values ----
    engine::TemplateRef footstep;  // spawned at nearby survivors
    float HeightMul = 1.5f;
    float Radius = 3.0f;

    // ---- state ----
    engine::GameObject* wenhao = nullptr;  // child "wenhao": the question mark
    engine::GameObject* gantan = nullptr;  // child "gantan": the exclamation mark
    std::vector<MyTimer> humanTimer;       // per character of the match list
    MyTimer audioDelty{5.0f};              // least gap between two alert sounds
    MyTimer clearMeshTime{1.0f};           // how long an icon stays up
    SignedTimer signedTimer;               // edges of "the killer sees someone"

    void Awake() override;
    void Start() override;
    void Update() override;

    // Over the killer's head, turned to the fixed yaw.
    void UpdatePosition() override;
    // 1 the exclamation mark only, 0 the question mark only, -1 neither; anything else nothing.
    void SetMesh(int index) override;

private:
    void BuildFootstepTimers();
    void LeaveFootsteps();

    // The level's match controller, looked up (never made) when the timers are built.
    engine::Handle<GameManager> manager_;
};
