#pragma once
// What the AI killer's chase needs of the head icons over the survivors (combat's
// ZombieHeadEffectControl is the component): keep them placed and show a given icon.
#include "platform/core/Component.h"

class KillerHeadIcons : public engine::Component {
public:
    virtual void UpdatePosition() = 0;
    virtual void SetMesh(int index) = 0;
};
