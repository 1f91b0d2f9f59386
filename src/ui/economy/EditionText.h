#pragma once
// A text of the shop, lottery or achievement screens that reads differently per edition:
// sets the Text on its object to `chinese` or `english` when created.
#include <string>

#include "platform/core/Component.h"

class EditionText : public engine::Component {
public:
    std::string chinese;
    std::string english;

    void Awake() override;
};

// Shows a balance on the Text of its object and keeps it current: `currency` is "Money"
// (coins) or "Coin" (gems).
class BalanceText : public engine::Component {
public:
    std::string currency = "Money";

    void Awake() override;
};
