#pragma once
// StartDeadTest: characters that start the level already caught. Their paths are cleared
// every frame until, 0.12 s of engine time after the first frame (so even behind the
// tap-to-play screen), each is caught with itself as the killer; then the component
// disables itself.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class HumanBase;

class StartDeadTest : public engine::Component {
public:
    static constexpr float DelaySeconds = 0.12f;

    std::vector<engine::Handle<HumanBase>> beginSetDeadHumans;

    void Start() override;
    void Update() override;

private:
    void CatchAll();
};
