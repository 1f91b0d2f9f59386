#pragma once
// A character's side. The values are bits: `All` is the mask of both sides, used by pickups
// that either side may take.
enum class PlayerType : int { Human = 1, Zombie = 2, All = 3 };

constexpr int PlayerTypeMask(PlayerType type) { return static_cast<int>(type); }

// True when `side` is one of the sides in `mask` (`All` accepts both).
constexpr bool PlayerTypeAccepts(PlayerType mask, PlayerType side) {
    return (PlayerTypeMask(mask) & PlayerTypeMask(side)) != 0;
}
