#pragma once
// On the level's scenery: hidden while the plain background is on, so that only the
// characters (and what carries no EnvirmentDebug) show in front of black.
#include "platform/core/Component.h"
#include "platform/reactive/Subscription.h"

class EnvirmentDebug : public engine::Component {
public:
    void Start() override;

private:
    engine::Subscription watch_;
};
