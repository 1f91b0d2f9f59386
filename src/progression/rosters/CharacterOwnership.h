#pragma once
// Owning and choosing characters: the owned flags ("BuyHuman"/"BuyKiller" + index) and the
// character each side plays ("HumanIndex", "KillerIndex"). The first character of each roster
// is always owned.
class CharacterOwnership {
public:
    CharacterOwnership() = delete;

    // Stores the first character of each roster as owned.
    static void OwnFirstCharacters();
    static bool IsOwned(bool killerSide, int index);
    // Pays `price` coins for the character when they cover it; true when bought (or owned).
    static bool TryBuy(bool killerSide, int index, int price);
    static int Chosen(bool killerSide);
    // Stores the choice of an owned character; an unowned one is refused (false).
    static bool Choose(bool killerSide, int index);
};
