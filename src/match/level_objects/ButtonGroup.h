#pragma once
// ButtonGroup: the switches of one exit. In a level with a killer the switches start 0.3
// lower with their colliders off; at "ZombieShow" they rise over 2 s and become pressable.
#include <vector>

#include "platform/core/Component.h"

class ButtonProp;
class HumanBase;

class ButtonGroup : public engine::Component {
public:
    static constexpr float HideDepth = 0.3f;
    static constexpr float RiseSeconds = 2.0f;

    std::vector<ButtonProp*> _bound;
    bool IsInit = false;

    // Every ButtonProp among the children, collected on first use and then kept.
    const std::vector<ButtonProp*>& bounds();
    bool Contains(const ButtonProp* button);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ZombieShowListener(HumanBase* killer);

private:
    bool subscribed_ = false;
};
