#pragma once
// Every key the game reads or writes in either store, with its type and default. This is the
// one place they are written down: code that reads a key takes its name and default from the
// constants below, and PreferenceCatalogue()/RecordCatalogue() list the same constants for
// tools, the debug panel and tests.
//
// Integer keys that hold a flag use 1 for set and 0 (or absent) for not set. "Day of year" is
// 1 to 366 of the local calendar. Families of keys are a stem followed by a decimal index (or
// by a name) and an optional suffix: P_Speed.Key(0) is "P_Speed0", P_SpeedUpgrade.Key(0) is
// "P_Speed0Upgrade", PropNum.Key("Shield") is "ShieldNum". The families overlap from two-digit
// indices on ("P_Speed" + 20 is "P_Speed2" + 0), so rosters must stay below ten characters.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

enum class PrefType { Int, Float, String };

// Where a key's default comes from when the store does not have it.
enum class DefaultKind {
    Constant,         // the constant in the catalogue
    ComputedByOwner,  // worked out by the owning code when it first needs one
    Absent,           // none: the key stays absent until its owner writes it
};

// A key with a fixed name and a constant default.
template <class T>
struct PrefKey {
    std::string_view name;
    T defaultValue;
};
using IntKey = PrefKey<int>;
using FloatKey = PrefKey<float>;
using StringKey = PrefKey<std::string_view>;

// A key with a fixed name whose default is not a constant.
struct PrefKeyWithoutConstant {
    std::string_view name;
    PrefType type;
    DefaultKind defaultKind;
};

// A family of integer keys sharing a stem, a suffix and a constant default.
struct IntKeyFamily {
    std::string_view stem;
    std::string_view suffix;
    int defaultValue;

    std::string Key(int index) const {
        return std::string(stem) + std::to_string(index) + std::string(suffix);
    }
    std::string Key(std::string_view name) const {
        return std::string(stem) + std::string(name) + std::string(suffix);
    }
};

namespace PrefKeys {
// Settings
inline constexpr FloatKey SoundVolume{"SoundVolume", 1.0f};
inline constexpr IntKey VibrationVolume{"VibrationVolume", 1};
inline constexpr IntKey Money{"Money", 0};
inline constexpr IntKey Coin{"Coin", 0};
// Levels
inline constexpr IntKey Level{"Level", 1};
inline constexpr IntKey KaDian{"KaDian", 0};
// Default: the player's current survivor (killer) base speed.
inline constexpr PrefKeyWithoutConstant KaDianSpeedHuman{"KaDianSpeedHuman", PrefType::Float,
                                                         DefaultKind::ComputedByOwner};
inline constexpr PrefKeyWithoutConstant KaDianSpeedKiller{"KaDianSpeedKiller", PrefType::Float,
                                                          DefaultKind::ComputedByOwner};
// Rosters and upgrades; indexed by survivor or killer index.
inline constexpr IntKey HumanIndex{"HumanIndex", 0};
inline constexpr IntKey KillerIndex{"KillerIndex", 0};
inline constexpr IntKeyFamily BuyHuman{"BuyHuman", "", 0};
inline constexpr IntKeyFamily BuyKiller{"BuyKiller", "", 0};
inline constexpr IntKeyFamily P_Speed{"P_Speed", "", 0};
inline constexpr IntKeyFamily P_Help_Speed{"P_Help_Speed", "", 0};
inline constexpr IntKeyFamily P_Speed2{"P_Speed2", "", 0};
inline constexpr IntKeyFamily P_Range{"P_Range", "", 0};
inline constexpr IntKeyFamily P_SpeedUpgrade{"P_Speed", "Upgrade", 0};
inline constexpr IntKeyFamily P_Help_SpeedUpgrade{"P_Help_Speed", "Upgrade", 0};
inline constexpr IntKeyFamily P_Speed2Upgrade{"P_Speed2", "Upgrade", 0};
inline constexpr IntKeyFamily P_RangeUpgrade{"P_Range", "Upgrade", 0};
inline constexpr IntKey TryGetCharacter{"TryGetCharacter", -1};
// Props and shop; PropNum is named by a prop type name, IsBuyKey indexed by a pack's gems.
inline constexpr IntKeyFamily PropNum{"", "Num", 0};
inline constexpr std::array<std::string_view, 5> PropTypeNames = {
    "Epinephrine", "Shield", "SetTrap", "Radar", "InvisibleCloak"};
inline constexpr IntKeyFamily IsBuyKey{"IsBuyKey", "", 0};
inline constexpr IntKey NotADS{"NotADS", 0};
// Lottery
inline constexpr IntKey IsFirstUse{"IsFirstUse", 1};
inline constexpr StringKey LastWatchAdsDay{"LastWatchAdsDay", "0001-01-01"};
// The spin paid for and not yet collected: "kind amount skin prop picture"; absent when none.
inline constexpr PrefKeyWithoutConstant LotteryPendingPrize{"LotteryPendingPrize", PrefType::String,
                                                            DefaultKind::Absent};
// Achievements, popups, tutorial
inline constexpr IntKey hintNum{"hintNum", 0};
inline constexpr IntKey LastFreePropLevel{"LastFreePropLevel", 0};
inline constexpr IntKey LastUnlockPropLevel{"LastUnlockPropLevel", 0};
inline constexpr IntKey havePropGuide{"havePropGuide", 0};
inline constexpr IntKey hasPopup{"hasPopup", 0};
inline constexpr IntKey GDPRStatus{"GDPRStatus", -1};
// Matchmaking. Default name: "Player" followed by the two-digit minute and second of creation.
inline constexpr IntKey CountryIndex{"CountryIndex", 24};
inline constexpr PrefKeyWithoutConstant CountryUserName{"CountryUserName", PrefType::String,
                                                        DefaultKind::ComputedByOwner};
inline constexpr IntKey firstReadCountry{"firstReadCountry", 0};
// Retention and advertisement reports (days of year)
inline constexpr IntKey PlayDate{"PlayDate", -1};
inline constexpr IntKey PlayDays{"PlayDays", -1};
inline constexpr PrefKeyWithoutConstant StartDate{"StartDate", PrefType::Int, DefaultKind::Absent};
inline constexpr PrefKeyWithoutConstant PlayTime{"PlayTime", PrefType::Int, DefaultKind::Absent};
inline constexpr IntKey Interstitial_InitData{"Interstitial_InitData", -1};
inline constexpr IntKey Interstitial_ShowData{"Interstitial_ShowData", -1};
inline constexpr IntKey RewardVideo_InitData{"RewardVideo_InitData", -1};
inline constexpr IntKey RewardVideo_ShowData{"RewardVideo_ShowData", -1};
// DateTimeSystem's clock marks (date-and-time texts); nothing in the game calls it yet.
inline constexpr PrefKeyWithoutConstant FirstDay{"FirstDay", PrefType::String, DefaultKind::Absent};
inline constexpr IntKey Today{"Today", -1};
inline constexpr PrefKeyWithoutConstant OfflineTime{"OfflineTime", PrefType::String,
                                                    DefaultKind::Absent};
}  // namespace PrefKeys

namespace RecordKeys {
inline constexpr std::string_view SkinStore = "SkinStore";
inline constexpr std::string_view ChineseSkinStore = "ChineseSkinStore";
inline constexpr std::string_view ModelSkin = "ModelSkin";
inline constexpr std::string_view achievementDic = "achievementDic";
}  // namespace RecordKeys

// How a catalogue entry names its keys.
enum class KeyForm {
    Exact,            // `stem` is the whole key
    Indexed,          // stem + decimal index + suffix
    Named,            // stem + a name (a prop type name) + suffix
    SetInLevelData,   // the name is set on a scene object (the lottery's countdown button)
};

struct PrefCatalogueEntry {
    std::string_view stem;
    std::string_view suffix;
    KeyForm form;
    PrefType type;
    DefaultKind defaultKind;
    std::variant<std::monostate, int, float, std::string_view> defaultValue;
    std::string_view meaning;
};

struct RecordCatalogueEntry {
    std::string_view key;
    std::string_view record;
};

std::span<const PrefCatalogueEntry> PreferenceCatalogue();
std::span<const RecordCatalogueEntry> RecordCatalogue();

// The concrete keys of `entry`: its one key, indices 0 to indexCount - 1 of a family, or each
// prop type name; none for a key named in level data.
std::vector<std::string> ExpandKeys(const PrefCatalogueEntry& entry, int indexCount);
