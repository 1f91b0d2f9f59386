#pragma once
// How the AI and the player's debug key use a prop without knowing the props: the props
// (combat) install the one entry point at start-up. Until then no prop is used.
#include "match/characters/PropType.h"

class HumanBase;

class PropUse {
public:
    using UseFunction = bool (*)(HumanBase* user, PropType kind);

    PropUse() = delete;
    // True when the prop was used.
    static bool Use(HumanBase* user, PropType kind) { return use_ && use_(user, kind); }
    static void Install(UseFunction use) { use_ = use; }

private:
    static inline UseFunction use_ = nullptr;
};
