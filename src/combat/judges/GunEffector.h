#pragma once
// GunEffector: the shotgun's muzzle effect. On "PlayEffect" for its owner (the character
// three levels up: character / model / slot / gun) it restarts every particle system below it.
#include <vector>

#include "platform/core/Component.h"

namespace engine {
class ParticleSystem;
}
class HumanBase;

class GunEffector : public engine::Component {
public:
    static constexpr int kOwnerLevelsUp = 3;

    std::vector<engine::ParticleSystem*> systems;
    HumanBase* player = nullptr;
    bool isinit = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Play(HumanBase* human);

private:
    bool listening_ = false;
};
