#pragma once
// PlayerRandomPos: random start points. Before the first frame the player's character and
// every AI agent under `ais` are moved to distinct children of this object (drawn from the
// world's seeded random source); then this object is destroyed. The level must provide a
// point per character.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

class PlayerRandomPos : public engine::Component {
public:
    engine::Handle<engine::GameObject> ais;  // the container of the AI characters
    std::vector<engine::Vector3> posList;
    std::vector<int> indexList;

    void Start() override;
};
