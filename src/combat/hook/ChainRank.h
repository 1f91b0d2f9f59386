#pragma once
// One link of the hook's chain: every frame once initialised it turns its local x axis from
// the shooter (on the weapon) towards the hook.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
}

class ChainRank : public engine::Component {
public:
    engine::Handle<engine::GameObject> hook;
    engine::Handle<engine::GameObject> shooter;
    bool isInit = false;

    void InitData(engine::GameObject* hookObject, engine::GameObject* shooterObject);
    void Update() override;
};
