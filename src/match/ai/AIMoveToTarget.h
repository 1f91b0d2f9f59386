#pragma once
// AIMoveToTarget: a scripted level piece. Once the killer exists it keeps sending one
// character to a scene point (while that character stands, has not escaped and its agent runs).
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
class NavAgent;
}  // namespace engine
class HumanBase;

class AIMoveToTarget : public engine::Component {
public:
    engine::Handle<HumanBase> targtHuman;
    engine::Handle<engine::GameObject> target;
    engine::NavAgent* agent = nullptr;  // targtHuman's agent

    void Start() override;
    void Update() override;
};
