#pragma once
// On the level's scenery (the floor, the walls, the windows): not drawn while the plain
// background is on, so that only the characters (and what carries no EnvirmentDebug) show in
// front of black. Only the drawing goes: the scenery keeps its colliders, so the characters
// still stand on the floor, walls still block the killer's sight and the match plays on as it
// would.
#include "platform/core/Component.h"
#include "platform/reactive/Subscription.h"

class EnvirmentDebug : public engine::Component {
public:
    void Start() override;

private:
    void ShowScenery(bool shown);

    engine::Subscription watch_;
};
