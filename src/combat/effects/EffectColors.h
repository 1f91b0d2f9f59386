#pragma once
// EffectColors: in the Chinese edition every particle effect below its object starts pure
// green from the moment it is activated; elsewhere the effects keep their own colours.
#include <vector>

#include "platform/core/Component.h"

namespace engine {
class ParticleSystem;
}

class EffectColors : public engine::Component {
public:
    std::vector<engine::ParticleSystem*> pss;
    bool isinit = false;

    void Awake() override;
    void OnEnable() override;

private:
    void Collect();
};
