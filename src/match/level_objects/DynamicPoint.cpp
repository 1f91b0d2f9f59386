/*
 * Animates a row of child objects by switching on the first few of them. Awake collects the
 * children and sets up the timers, and Update waits out the delay before it starts stepping.
 * Re-enabling begins again at one dot, but does not repeat the delay.
 */
#include "match/level_objects/DynamicPoint.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace {
constexpr float kMaxStartDelay = 0.1f;
}

void DynamicPoint::Awake() {
    childs.clear();
    for (engine::Transform* child : transform().children()) childs.push_back(&child->gameObject());
    delayTime = MyTimer(world().random().Range(0.0f, kMaxStartDelay));
    myTimer = MyTimer(updateTime);
}

void DynamicPoint::OnEnable() {
    index = 1;
    ShowDots();
}

void DynamicPoint::Update() {
    float dt = world().time().deltaTime;
    if (!delayTime.IsFinish) {
        delayTime.OnUpdate(dt);
        return;
    }
    myTimer.OnUpdate(dt);
    if (myTimer.IsFinish) {
        myTimer.ReStart();
        ++index;
        ShowDots();
    }
}

void DynamicPoint::ShowDots() {
    const int n = static_cast<int>(childs.size());
    // Three dots give 1, 2, 3, 0 for index 1 to 4. The added one also keeps the divisor above zero
    // when there are no children.
    const int shown = index % (n + 1);
    for (int i = 0; i < n; ++i) {
        bool visible = i < shown;
        if (childs[static_cast<std::size_t>(i)]->activeSelf() != visible)
            childs[static_cast<std::size_t>(i)]->SetActive(visible);
    }
}
