#pragma once
// BuffBase: a timed effect carried by a spawned effect object. It counts match time (a frozen
// or slowed match holds it) and, after DurationTime seconds, releases: the effect object goes
// back to the pool it came from (and is destroyed if it came from none).
#include "platform/core/Component.h"

class HumanBase;

class BuffBase : public engine::Component {
public:
    float timer = 0.0f;
    HumanBase* target = nullptr;  // the character affected; set by whoever spawns the effect
    float DurationTime = 3.0f;

    void Update() override;
    virtual void OnRelease();
    // Starts the buff over on an effect object taken again from the pool.
    void Restart(HumanBase* on, float seconds);

protected:
    bool released_ = false;
};
