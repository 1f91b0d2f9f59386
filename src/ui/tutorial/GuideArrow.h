#pragma once
// The arrow over the switch the player should press: it bobs (world height to 0.5 and back
// over 0.5 s) and spins at 60 degrees a second, and goes once its own switch is pressed, by
// anyone. Presses of other switches leave it.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
}
class HumanBase;
class ButtonProp;

class GuideArrow : public engine::Component {
public:
    static constexpr float kBobHeight = 0.5f;
    static constexpr float kBobSeconds = 0.5f;
    static constexpr float kSpinDegreesPerSecond = 60;

    engine::Handle<ButtonProp> target;        // set in the level's data
    engine::Handle<engine::GameObject> model;  // the child "Model"

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnButtonDown(HumanBase* presser, ButtonProp* button);
    void StopListening();
};
