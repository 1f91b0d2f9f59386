/*
 * Keeps character ownership and each side's choice in the preference store, with the side flag
 * selecting the key for either. Buying and choosing both go through IsOwned, so they agree on what
 * is owned.
 */
#include "progression/rosters/CharacterOwnership.h"

#include "foundation/settings/GameSetting.h"
#include "foundation/settings/KeyCatalogue.h"
#include "platform/store/PreferenceStore.h"

namespace {
const IntKeyFamily& OwnedKey(bool killerSide) { return killerSide ? PrefKeys::BuyKiller : PrefKeys::BuyHuman; }
const IntKey& ChoiceKey(bool killerSide) { return killerSide ? PrefKeys::KillerIndex : PrefKeys::HumanIndex; }
}  // namespace

void CharacterOwnership::OwnFirstCharacters() {
    engine::Preferences().SetInt(PrefKeys::BuyHuman.Key(0), 1);
    engine::Preferences().SetInt(PrefKeys::BuyKiller.Key(0), 1);
}

bool CharacterOwnership::IsOwned(bool killerSide, int index) {
    // Holds even when OwnFirstCharacters has not run and no flag is stored.
    if (index == 0) return true;
    return engine::Preferences().GetInt(OwnedKey(killerSide).Key(index), 0) == 1;
}

bool CharacterOwnership::TryBuy(bool killerSide, int index, int price) {
    // Buying an owned character succeeds without charging again.
    if (IsOwned(killerSide, index)) return true;
    IntProperty& coins = GameSetting::Money();
    // A balance equal to the price is enough: 300 coins buy a 300-coin character and leave 0.
    if (coins.Value() < price) return false;
    coins.SetValue(coins.Value() - price);
    engine::Preferences().SetInt(OwnedKey(killerSide).Key(index), 1);
    return true;
}

int CharacterOwnership::Chosen(bool killerSide) {
    const IntKey& key = ChoiceKey(killerSide);
    return engine::Preferences().GetInt(key.name, key.defaultValue);
}

bool CharacterOwnership::Choose(bool killerSide, int index) {
    if (!IsOwned(killerSide, index)) return false;
    engine::Preferences().SetInt(ChoiceKey(killerSide).name, index);
    return true;
}
