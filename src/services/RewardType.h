#pragma once
// What a finished rewarded video grants, and the gem packs sold for real money.
#include <functional>

enum class RewardType : int {
    Null = 0,      // nothing
    addMoney = 1,  // `SDKInit::value` coins
    AddCoin = 2,   // `SDKInit::value` gems
    Revive = 3,    // the player's character comes back and the match goes on
    Function = 4,  // the requester's `SDKInit::rewardCallback`
};

using RewardCallback = std::function<void()>;

enum class ShopProductNames : int { gems0 = 0, gems1 = 1, gems2 = 2, gems3 = 3, gems4 = 4 };

struct MyStoreProducts {
    ShopProductNames name = ShopProductNames::gems0;
    bool bought = false;  // the product's active flag in the store
};
