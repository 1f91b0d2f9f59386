#pragma once
// A character icon of the skin shop: which roster entry its button shows on the stage.
#include "platform/core/Component.h"

class ToggleBindModel : public engine::Component {
public:
    // ---- editor values ----
    bool killerSide = false;
    int index = 0;
};
