#pragma once
// The kinds of the model and skin catalogues, with the integer values their records store.

enum class SkinType { HeadSkin = 0, BodySkin = 1, WeaponSkin = 2, StarSkin = 3, None = 4 };
enum class GetSkinWay { Gems = 0, Coin = 1, LuckyDraw = 2 };
enum class ModelType { none = 0, survivor = 1, killer = 2 };

// Tags both models (which character a model is) and skins (whom a skin fits). Survivor models
// are tagged below 100, killer models above; `Survivor` and `Killer` mean any of that side and
// `normal` everyone.
enum class SkinWithRole {
    nothing = -2,
    normal = -1,
    Survivor = 0,
    HuntedMan = 1,
    Cowboy = 2,
    Swat = 3,
    Killer = 100,
    Butcher = 101,
    Chainsaw = 102,
};

inline constexpr int kSkinSlotCount = 4;  // head, body, weapon, star
