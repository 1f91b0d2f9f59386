#pragma once
// Level 2's guide: the first time the player's character reaches z = 3.25, the game pauses on
// the overlay 1 s later. Once only, however often the player crosses the line.
#include "platform/core/Handle.h"
#include "ui/tutorial/LevelGuide.h"

class HumanBase;

class Guide_Level2 : public LevelGuide {
public:
    static constexpr float kLineZ = 3.25f;
    static constexpr float kDelay = 1.0f;

    engine::Handle<HumanBase> player;
    bool flag = false;  // the overlay is scheduled

    void Start() override;
    void Update() override;
};
