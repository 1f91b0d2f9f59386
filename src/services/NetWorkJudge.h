#pragma once
// Freezes the game and shows a notice while the device has no network. The notice is the
// object's first child; the check runs every second of real time, so it also runs while the
// game is frozen.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
}

class NetWorkJudge : public engine::Component {
public:
    static constexpr float kCheckSeconds = 1.0f;

    void Start() override;
    void Update() override;

    engine::GameObject* notice() const { return notice_.Get(); }

private:
    void Check();

    engine::Handle<engine::GameObject> notice_;
    float sinceCheck_ = 0.0f;
};
