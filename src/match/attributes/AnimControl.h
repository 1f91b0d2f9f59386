#pragma once
// Drives a character's model animation through the Animator of its current model (owned by
// the model group), fades the body in and out for a killer player, and hears the killer's
// vision cone (IHideable).
//
// Parameter setters are overloaded by value type: pass 1.f for a float, 1 for an int, true
// for a bool (a double literal is ambiguous on purpose). Without a model group or an Animator
// they do nothing; getters then return false.
#include <string_view>

#include "foundation/timers/MyTimer.h"
#include "foundation/timers/SignedTimer.h"
#include "match/attributes/IHideable.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"

class HumanBase;
class CharacterModel;

class AnimControl : public engine::Component, public IHideable {
public:
    HumanBase* humanBase = nullptr;
    CharacterModel* modelsGroup = nullptr;
    SignedTimer disSigned;      // edges of being seen by the killer
    float lastVelocity = 0;     // last "velocity" sent
    float lastState = 0;        // last "State" sent
    MyTimer delaySetM{0.5f};    // how long a lost survivor stays visible to a killer player
    SignedTimer delaySigned;    // rising edge: delaySetM ran out

    void Awake() override;
    void Update() override;

    void SetValue(std::string_view name, float value);
    void SetValue(std::string_view name, int value);
    void SetValue(std::string_view name, bool value);
    void SetValue(std::string_view name);  // a trigger
    bool GetValue(std::string_view name) const;
    // The current model's Animator, or null.
    engine::Animator* Anim() const;

    // Smooths the normalised walking speed and the state into "velocity" and "State".
    void SetAnimVelocity(float velo, float state, float deltaTime);
    // The bool "Help": helping a fallen team mate.
    void SetHelping(bool helping);

    // Body materials of the model: the alpha of "_BaseColor".
    void SetMaterial(float alpha);
    void SetMaterialTransparent();
    void SetMaterialOpaque();

    void OnFOVEnter() override;
    void OnFOVLeave() override;

private:
    // Set every frame: their indices are kept.
    engine::ParameterName velocityName_{"velocity"};
    engine::ParameterName stateName_{"State"};
    engine::ParameterName helpName_{"Help"};
};
