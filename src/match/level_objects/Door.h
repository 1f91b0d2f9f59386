#pragma once
// Door: an exit. It counts the presses of its switch group (several doors may share one);
// once every switch is pressed a survivor entering its trigger volume escapes
// ("PlayerGoOut"), even while the panel is still lowering. OpenDoor lowers the panel.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine
class ButtonGroup;
class ButtonProp;
class HumanBase;

class Door : public engine::Component {
public:
    static constexpr float LowerSeconds = 0.5f;

    engine::Handle<ButtonGroup> groups;  // the switches that open this door
    int propSize = 0;                    // presses still needed
    engine::Collider* coll = nullptr;
    engine::Vector3 dirdir;              // the way escaping survivors walk out
    engine::GameObject* effects = nullptr;  // celebration, shown once lowered

    void OpenDoor();
    void HasButtonDown(HumanBase* presser, ButtonProp* button);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine LowerRoutine();
    bool subscribed_ = false;
};
