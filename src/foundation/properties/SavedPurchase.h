#pragma once
// Paying for something and receiving it, as one write: both are stored or neither.
//
//   if (!SavePurchase([&] { money.SetValue(money.Value() - price); level.SetValue(level.Value() + 1); }))
//       return false;   // refused: the store cannot save it
//
// When the store cannot save the purchase (a full disk), nothing of it is stored, every live
// property is read back to its stored value (so the coins and the item show as they were), the
// player is told on screen, and the store has written the reason to standard error.
#include <functional>

// The message shown to the player when a purchase could not be saved.
inline constexpr const char* kPurchaseNotSavedText =
    "购买未能保存，金币和物品保持不变 · The purchase could not be saved: your coins and items are unchanged";

bool SavePurchase(const std::function<void()>& payAndReceive);
