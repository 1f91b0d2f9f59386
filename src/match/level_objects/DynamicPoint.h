#pragma once
// DynamicPoint: a row of dots that grows one dot every updateTime seconds (engine time) and
// wraps: 0, 1, ..., n dots shown in a cycle, after a random start delay of up to 0.1 s.
#include <vector>

#include "foundation/timers/MyTimer.h"
#include "platform/core/Component.h"

class DynamicPoint : public engine::Component {
public:
    float updateTime = 1.0f;
    MyTimer delayTime;
    MyTimer myTimer;
    std::vector<engine::GameObject*> childs;
    int index = 1;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void ShowDots();
};
