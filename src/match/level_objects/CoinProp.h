#pragma once
// CoinProp: a coin pickup for the player's character only: "AddMoney" 1, then the match
// controller's coin effect with 5.
#include "match/level_objects/PropBase.h"

class CoinProp : public PropBase {
public:
    void PlayAction(HumanBase* human) override;
    bool CustonBool(HumanBase* human) override;
};
