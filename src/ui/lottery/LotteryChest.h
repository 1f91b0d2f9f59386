#pragma once
// The chest of the lottery tab, drawn as two interface pictures: a body and a lid. It takes
// the two parameters a chest model's state machine would: the trigger "RePlay" starts the
// opening over again and "Speed" says how fast it plays (0 holds it closed).
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
}

class LotteryChest : public engine::Component {
public:
    static constexpr float kOpenSeconds = 1.0f;
    static constexpr float kLidRise = 70.0f;
    static constexpr float kLidTilt = -25.0f;

    void SetTrigger(const char* name);
    void SetFloat(const char* name, float value);
    float speed() const { return speed_; }
    bool opening() const { return opened_ < 1.0f && speed_ > 0; }

    void Awake() override;
    void Update() override;

private:
    void Pose(float opened);

    engine::Handle<engine::GameObject> lid_;
    float lidRestY_ = 0;
    float speed_ = 0;
    float opened_ = 0;  // 0 closed, 1 open
};
