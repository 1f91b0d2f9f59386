#pragma once
// Shows a balance on the Text of its object and keeps it current: `currency` is "Money"
// (coins) or "Coin" (gems).
#include <string>

#include "platform/core/Component.h"

class BalanceText : public engine::Component {
public:
    std::string currency = "Money";

    void Awake() override;
};
