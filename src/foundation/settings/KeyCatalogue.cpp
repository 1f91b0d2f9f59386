/*
 * Describes the preference keys and save-file records in two constant tables and turns a
 * preference entry into concrete key texts. The Entry overloads take name, type and default from
 * the key objects, so a row adds just a meaning and, for a family, its form. Callers read the
 * tables through the two span functions and can pass an entry to ExpandKeys, which decides by form
 * which keys it stands for. The tables are fixed at compile time, and nothing here reads or writes
 * a store.
 */
#include "foundation/settings/KeyCatalogue.h"

#include <array>

namespace {

// The C++ type of the key picks the overload and the overload sets the PrefType, so the listed
// type follows the key constant. A single key is already the full text, hence Exact.
constexpr PrefCatalogueEntry Entry(const IntKey& key, std::string_view meaning) {
    return {key.name, "", KeyForm::Exact, PrefType::Int, DefaultKind::Constant, key.defaultValue,
            meaning};
}

constexpr PrefCatalogueEntry Entry(const FloatKey& key, std::string_view meaning) {
    return {key.name, "", KeyForm::Exact, PrefType::Float, DefaultKind::Constant, key.defaultValue,
            meaning};
}

constexpr PrefCatalogueEntry Entry(const StringKey& key, std::string_view meaning) {
    return {key.name, "", KeyForm::Exact, PrefType::String, DefaultKind::Constant,
            key.defaultValue, meaning};
}

// For keys without a fixed default. The key itself says what kind of default it has, and
// std::monostate fills the value's place, so check the default kind before reading a value from
// such an entry.
constexpr PrefCatalogueEntry Entry(const PrefKeyWithoutConstant& key, std::string_view meaning) {
    return {key.name, "", KeyForm::Exact, key.type, key.defaultKind, std::monostate{}, meaning};
}

// A family stands for several keys, so the row must say how they are formed: BuyHuman passes
// Indexed, PropNum passes Named. The one default holds for each key of the family.
constexpr PrefCatalogueEntry Entry(const IntKeyFamily& family, KeyForm form,
                                   std::string_view meaning) {
    return {family.stem,           family.suffix, form, PrefType::Int, DefaultKind::Constant,
            family.defaultValue, meaning};
}

using namespace PrefKeys;
constexpr auto Indexed = KeyForm::Indexed;

// The length is deduced from the rows, so adding one needs no count, but each row must be a
// PrefCatalogueEntry for the deduction to work. The lottery's due time is written out in full
// because its key is set in level data and no key constant describes it.
constexpr std::array kPreferences = {
    Entry(SoundVolume, "master sound volume (GameSetting::Sound)"),
    Entry(VibrationVolume, "haptics on (1) or off (0) (GameSetting::VibrationOn)"),
    Entry(Money, "coins, the soft currency (GameSetting::Money)"),
    Entry(Coin, "gems, the hard currency (GameSetting::Coin)"),
    Entry(Level, "the level the player plays next, 1-based"),
    Entry(KaDian, "the level at which the opponent speeds were last captured"),
    Entry(KaDianSpeedHuman, "captured survivor base speed; default the current one"),
    Entry(KaDianSpeedKiller, "captured killer base speed; default the current one"),
    Entry(HumanIndex, "the selected survivor character"),
    Entry(KillerIndex, "the selected killer character"),
    Entry(BuyHuman, Indexed, "1 = that survivor character is owned"),
    Entry(BuyKiller, Indexed, "1 = that killer character is owned"),
    Entry(P_Speed, Indexed, "upgrade level, 0 to 9, of that survivor's movement speed"),
    Entry(P_Help_Speed, Indexed, "upgrade level of that survivor's rescue speed"),
    Entry(P_Speed2, Indexed, "upgrade level of that killer's movement speed"),
    Entry(P_Range, Indexed, "upgrade level of that killer's attack and vision range"),
    Entry(P_SpeedUpgrade, Indexed, "1 = the current tier's breakthrough is bought"),
    Entry(P_Help_SpeedUpgrade, Indexed, "1 = the current tier's breakthrough is bought"),
    Entry(P_Speed2Upgrade, Indexed, "1 = the current tier's breakthrough is bought"),
    Entry(P_RangeUpgrade, Indexed, "1 = the current tier's breakthrough is bought"),
    Entry(TryGetCharacter, "a killer character lent for one trial match; -1 = none"),
    Entry(PropNum, KeyForm::Named, "number of that prop owned, by prop type name"),
    Entry(IsBuyKey, Indexed, "1 = the gem pack of that gem amount was bought once"),
    Entry(NotADS, "1 = interstitial advertisements are no longer shown"),
    Entry(IsFirstUse, "the one free lottery play has not been used yet"),
    Entry(LastWatchAdsDay, "short date of the last advertisement-paid lottery play"),
    Entry(LotteryPendingPrize, "the lottery spin paid for and not yet collected"),
    PrefCatalogueEntry{"", "", KeyForm::SetInLevelData, PrefType::String, DefaultKind::Absent,
                       std::monostate{},
                       "date and time the lottery's next free play is due; absent = free now"},
    Entry(hintNum, "completed achievements whose reward is not collected"),
    Entry(LastFreePropLevel, "the level last recorded by the free-prop gift"),
    Entry(LastUnlockPropLevel, "the level last recorded by the prop-unlock popup"),
    Entry(havePropGuide, "the prop tutorial of level 6 has run"),
    Entry(hasPopup, "the rate-the-game popup has been shown"),
    Entry(GDPRStatus, "consent choices: bits 0 and 1, 3 = both given, -1 = not answered"),
    Entry(CountryIndex, "the player's country in the matchmaking country table"),
    Entry(CountryUserName, "the player's display name; default \"Player\" + mmss of creation"),
    Entry(firstReadCountry, "the one-time country lookup has been attempted"),
    Entry(PlayDate, "day of year of the last run"),
    Entry(PlayDays, "distinct later days on which the game was run (0 on the first day)"),
    Entry(StartDate, "day of year of the first run"),
    Entry(PlayTime, "hour (0 to 23) of the first run"),
    Entry(Interstitial_InitData, "day of year the interstitial-load event was last reported"),
    Entry(Interstitial_ShowData, "day of year the interstitial-shown event was last reported"),
    Entry(RewardVideo_InitData, "day of year the rewarded-video-load event was last reported"),
    Entry(RewardVideo_ShowData, "day of year the rewarded-video-shown event was last reported"),
    Entry(FirstDay, "date and time of the first DateTimeSystem"),
    Entry(Today, "day of the month of the last cleared first-landing flag"),
    Entry(OfflineTime, "date and time the player was last seen"),
};

// Records have fixed names and carry no type, default or form, so they need no expansion.
constexpr std::array kRecords = {
    RecordCatalogueEntry{RecordKeys::SkinStore, "the skin catalogue with owned flags"},
    RecordCatalogueEntry{RecordKeys::ChineseSkinStore,
                         "the Chinese edition's skin catalogue, used instead of SkinStore"},
    RecordCatalogueEntry{RecordKeys::ModelSkin,
                         "character model save name -> equipped skin per skin slot"},
    RecordCatalogueEntry{RecordKeys::achievementDic,
                         "achievement type name -> its progress record"},
};

}  // namespace

// The span points at a constant array with static lifetime, so it may be kept for the whole run.
std::span<const PrefCatalogueEntry> PreferenceCatalogue() { return kPreferences; }
std::span<const RecordCatalogueEntry> RecordCatalogue() { return kRecords; }

// Lists the keys an entry stands for, in index or prop-name order. indexCount is an exclusive
// bound that matters only for Indexed entries: 3 gives the indexes 0, 1 and 2, and zero or less
// gives no keys. IsBuyKey is indexed by gem amount, so reaching a pack of 100 gems takes a count
// of at least 101.
std::vector<std::string> ExpandKeys(const PrefCatalogueEntry& entry, int indexCount) {
    // Rebuilding the family lets its Key functions form the texts, so the rule for joining stem,
    // suffix and index is not repeated here.
    const IntKeyFamily family{entry.stem, entry.suffix, 0};
    std::vector<std::string> keys;
    switch (entry.form) {
        case KeyForm::Exact:
            keys.emplace_back(entry.stem);
            break;
        case KeyForm::Indexed:
            for (int i = 0; i < indexCount; ++i) keys.push_back(family.Key(i));
            break;
        case KeyForm::Named:
            // One key per prop type name, whatever indexCount is.
            for (std::string_view name : PrefKeys::PropTypeNames) keys.push_back(family.Key(name));
            break;
        // The catalogue does not know this key's text, so the result stays empty. A caller that
        // has to cover every preference must handle this entry separately.
        case KeyForm::SetInLevelData:
            break;
    }
    return keys;
}
