#pragma once
// A level's choice of the killer's weapon: before the first frame it hands attackMethod
// ("hook" for the hook thrower) to the killer look of every character of the level, so
// whoever turns killer attacks with it. Without it each model keeps its own weapon.
#include <string>

#include "platform/core/Component.h"

class KillerWeaponSetting : public engine::Component {
public:
    std::string attackMethod;

    void Start() override;
};
