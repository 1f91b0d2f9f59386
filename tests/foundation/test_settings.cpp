// Global settings, date-and-time texts, the day helpers and the key catalogue.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/settings/Clock.h"
#include "foundation/settings/ConstValue.h"
#include "foundation/settings/DateTimeSystem.h"
#include "foundation/settings/DateTimeText.h"
#include "foundation/settings/DebugErase.h"
#include "foundation/settings/GameSetting.h"
#include "foundation/settings/KeyCatalogue.h"
#include "foundation/settings/PrefsTime.h"
#include "foundation/settings/SoundVolume.h"
#include "platform/services/Haptics.h"
#include "platform/store/MemoryStores.h"

namespace {

// Counts only selection pulses, and does so through a pointer, because the object itself is handed
// over to the engine while the test keeps the counter. Warnings and vibrations are dropped, so a
// check on the count says nothing about those two.
struct CountingHaptics final : engine::IHaptics {
    int* selections;
    explicit CountingHaptics(int* counter) : selections(counter) {}
    void SelectionPulse() override { ++*selections; }
    void WarningPulse() override {}
    void Vibrate() override {}
};

// Keeps each volume in the order it arrives, so a test can check how often the manager was called
// as well as what it was told.
struct RecordingSoundManager final : ISoundVolume {
    std::vector<float> volumes;
    void ChangeSoundVolume(float volume) override { volumes.push_back(volume); }
};

// Expected texts and spans below are worked out from this moment, so changing it means recomputing
// them.
constexpr DateTime kNow = MakeDateTime(2026, 12, 23, 7, 53, 50);

// A fresh in-memory store, counted haptics, a recording sound manager and a fixed clock.
class SettingsTest : public ::testing::Test {
protected:
    // The raw pointer is taken before the move, since the unique pointer is empty afterwards. The
    // reset comes last, so that settings left from an earlier test are dropped and the next access
    // builds them on the store, haptics, provider and clock set here.
    SettingsTest() {
        auto owned = std::make_unique<engine::MemoryPreferenceStore>();
        store = owned.get();
        engine::SetPreferenceStore(std::move(owned));
        engine::SetHaptics(std::make_unique<CountingHaptics>(&pulses));
        // The lambda counts each lookup, which lets a test tell when the provider is asked. It
        // captures the fixture, so it must be removed before the fixture dies.
        SetSoundManagerProvider([this] {
            ++providerCalls;
            return &sound;
        });
        // The clock reads the member at each call, so a test moves time just by assigning to it.
        LocalClock::SetNow([this] { return now; });
        GameSetting::Reset();
    }
    // Settings are dropped first, while the hooks they use are still in place. The clock and the
    // provider capture this fixture and the haptics point at its counter, so leaving one of them
    // installed would give the next user a dangling pointer.
    ~SettingsTest() override {
        GameSetting::Reset();
        LocalClock::SetNow({});
        SetSoundManagerProvider({});
        engine::SetHaptics(nullptr);
        engine::SetPreferenceStore(nullptr);
    }

    // Not owned: the engine holds the store. A test that installs another preference store must
    // not use this pointer afterwards.
    engine::MemoryPreferenceStore* store;
    int pulses = 0;
    int providerCalls = 0;
    RecordingSoundManager sound;
    DateTime now = kNow;
};

// ---- GameSetting -----------------------------------------------------------------------------

TEST_F(SettingsTest, FreshInstallCreatesEachSettingUnderItsKeyWithItsDefault) {
    EXPECT_EQ(GameSetting::Sound().Value(), 1.0f);
    EXPECT_EQ(GameSetting::VibrationOn().Value(), 1);
    EXPECT_EQ(GameSetting::Money().Value(), 0);
    EXPECT_EQ(GameSetting::Coin().Value(), 0);
    // The fallback of -1 differs from each default, so these reads pass only if the first access
    // really wrote the key.
    EXPECT_EQ(store->GetFloat("SoundVolume", -1.0f), 1.0f);
    EXPECT_EQ(store->GetInt("VibrationVolume", -1), 1);
    EXPECT_EQ(store->GetInt("Money", -1), 0);
    EXPECT_EQ(store->GetInt("Coin", -1), 0);
    EXPECT_FALSE(GameSetting::TurnPropShopPanel);
}

TEST_F(SettingsTest, SettingsAreBuiltOnceAndLoadTheStoredValues) {
    // The stored values must be in place before the first access, because a setting loads once and
    // later calls return the same object.
    store->SetInt("Money", 250);
    store->SetInt("Coin", 12);
    IntProperty& money = GameSetting::Money();
    EXPECT_EQ(&money, &GameSetting::Money());
    EXPECT_EQ(money.Value(), 250);
    EXPECT_EQ(GameSetting::Coin().Value(), 12);
}

// Building the money setting already reports its starting value, which costs one pulse although
// nothing was changed. Later accesses return the built setting and stay silent.
TEST_F(SettingsTest, FirstAccessOfMoneyPulsesOnceWithVibrationOn) {
    (void)GameSetting::Money();
    EXPECT_EQ(pulses, 1);
    (void)GameSetting::Money();
    EXPECT_EQ(pulses, 1);
}

TEST_F(SettingsTest, EveryRealChangeOfMoneyPulsesUpOrDown) {
    IntProperty& money = GameSetting::Money();
    money.SetValue(100);
    money.SetValue(40);
    money.SetValue(40);
    // One pulse comes from the first access, one from 0 to 100 and one from 100 to 40. Setting 40
    // again is no change and adds none.
    EXPECT_EQ(pulses, 3);
    EXPECT_EQ(GameSetting::Coin().Value(), 0);
    GameSetting::Coin().SetValue(5);
    EXPECT_EQ(pulses, 3) << "gems do not pulse";
}

TEST_F(SettingsTest, NoPulseWhileVibrationIsOff) {
    // Stored before money is first accessed, so both the starting report and the change to 10 find
    // vibration off. The switch is looked at on each change: 11 pulses after it is turned on, 12
    // does not after it is turned off again.
    store->SetInt("VibrationVolume", 0);
    GameSetting::Money().SetValue(10);
    EXPECT_EQ(pulses, 0);
    GameSetting::VibrationOn().SetValue(1);
    GameSetting::Money().SetValue(11);
    EXPECT_EQ(pulses, 1);
    GameSetting::VibrationOn().SetValue(0);
    GameSetting::Money().SetValue(12);
    EXPECT_EQ(pulses, 1);
}

TEST_F(SettingsTest, FirstAccessOfSoundAppliesTheStoredVolumeThroughTheProvider) {
    store->SetFloat("SoundVolume", 0.25f);
    // The provider is not asked when it is installed, only once the sound setting is built.
    EXPECT_EQ(providerCalls, 0);
    (void)GameSetting::Sound();
    EXPECT_EQ(providerCalls, 1);
    EXPECT_EQ(sound.volumes, (std::vector<float>{0.25f}));
}

TEST_F(SettingsTest, SoundManagerHearsTheVolumeClampedWhileTheStoreKeepsItAsSet) {
    // Covers both ends, a value inside the range, values beyond each end, and the two special
    // floats. For example, 1.5 is heard as 1 but stored as 1.5, and not-a-number is heard as
    // silence. Each case differs from the one before it, so each set is a real change.
    const struct {
        float set;
        float heard;
    } cases[] = {{0.0f, 0.0f},  {1.5f, 1.0f},  {0.3f, 0.3f},
                 {-0.5f, 0.0f}, {std::numeric_limits<float>::infinity(), 1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    FloatProperty& volume = GameSetting::Sound();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        // The first access has already sent the starting volume, and each earlier case has sent
        // its own. Clearing leaves just the call made by this case.
        sound.volumes.clear();
        volume.SetValue(c.set);
        // Must stop the test on failure, since the next line indexes the first element.
        ASSERT_EQ(sound.volumes.size(), 1u);
        EXPECT_EQ(sound.volumes[0], c.heard);
        // Not-a-number never compares equal, even to itself, so its stored value cannot be checked
        // this way.
        if (!std::isnan(c.set)) {
            EXPECT_EQ(store->GetFloat("SoundVolume", -1.0f), c.set);
        }
    }
}

TEST_F(SettingsTest, SoundWithoutASoundManagerStillPersists) {
    // The provider is removed before the first access, so neither the starting volume nor the
    // change to 0 has anyone to go to. Saving must not depend on it.
    SetSoundManagerProvider({});
    GameSetting::Sound().SetValue(0.0f);
    EXPECT_EQ(store->GetFloat("SoundVolume", -1.0f), 0.0f);
    EXPECT_TRUE(sound.volumes.empty());
}

TEST_F(SettingsTest, ResetRebuildsFromTheStoreInUse) {
    GameSetting::Money().SetValue(30);
    GameSetting::TurnPropShopPanel = true;
    // Swapping the store alone does not touch a setting that is already built. The reset that
    // follows makes the next access load again, and the 30 saved in the former store is not
    // carried over. The static panel flag is not stored, so the reset has to clear it as well.
    engine::SetPreferenceStore(nullptr);
    GameSetting::Reset();
    EXPECT_EQ(GameSetting::Money().Value(), 0);
    EXPECT_FALSE(GameSetting::TurnPropShopPanel);
}

// ---- Date-and-time text ----------------------------------------------------------------------

TEST(DateTimeText, FormatsTheOneFixedForm) {
    EXPECT_EQ(FormatDateTime(kNow), "2026-12-23 07:53:50");
    // The year is padded to four digits, which keeps the text at one fixed width that the parser
    // can rely on.
    EXPECT_EQ(FormatDateTime(kEarliestDateTime), "0001-01-01 00:00:00");
    EXPECT_EQ(FormatDate(kNow), "2026-12-23");
}

TEST(DateTimeText, ParsesOnlyTheFixedForm) {
    // The accepted rows include a leap day and both ends of the range. The refused ones are
    // calendar errors, such as 29 February in 2025, fields one past their limit, such as hour 24,
    // and texts of the wrong shape: another separator, a stray space, a one-digit month, a sign in
    // place of a digit, or a missing time.
    const struct {
        const char* text;
        std::optional<DateTime> expected;
    } cases[] = {
        {"2026-12-23 07:53:50", kNow},
        {"2024-02-29 23:59:59", MakeDateTime(2024, 2, 29, 23, 59, 59)},
        {"0001-01-01 00:00:00", kEarliestDateTime},
        {"9999-12-31 23:59:59", MakeDateTime(9999, 12, 31, 23, 59, 59)},
        {"2025-02-29 10:00:00", std::nullopt},
        {"2026-02-30 10:00:00", std::nullopt},
        {"2026-13-01 10:00:00", std::nullopt},
        {"2026-00-10 10:00:00", std::nullopt},
        {"2026-12-23 24:00:00", std::nullopt},
        {"2026-12-23 07:60:00", std::nullopt},
        {"2026-12-23 07:53:60", std::nullopt},
        {"0000-01-01 00:00:00", std::nullopt},
        {"2026-12-23T07:53:50", std::nullopt},
        {"2026-12-23 07:53:50 ", std::nullopt},
        {" 2026-12-23 07:53:50", std::nullopt},
        {"2026-1-23 07:53:50", std::nullopt},
        {"+026-12-23 07:53:50", std::nullopt},
        {"12/23/2026 7:53:50 AM", std::nullopt},
        {"2026-12-23", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseDateTime(c.text), c.expected);
    }
}

TEST(DateTimeText, EveryFormattedTimeParsesBack) {
    // Takes both ends of the range and a leap day in 2000, a century year that is a leap year
    // because it divides by 400.
    for (DateTime t : {kEarliestDateTime, kNow, MakeDateTime(2000, 2, 29, 12, 0, 1),
                       MakeDateTime(9999, 12, 31, 23, 59, 59)})
        EXPECT_EQ(ParseDateTime(FormatDateTime(t)), t) << FormatDateTime(t);
}

// ---- Clock -----------------------------------------------------------------------------------

TEST(Clock, CalendarFieldsOfLocalTimes) {
    // The day of the year counts from 1. In 2024, 1 March is 31 + 29 + 1 = 61, and in 2025 it is
    // 31 + 28 + 1 = 60, so the pair shows whether the leap day is counted.
    const struct {
        DateTime t;
        int dayOfYear, dayOfMonth, hour;
    } cases[] = {
        {MakeDateTime(2026, 1, 1), 1, 1, 0},
        {MakeDateTime(2026, 12, 31, 23, 59, 59), 365, 31, 23},
        {MakeDateTime(2024, 12, 31, 12), 366, 31, 12},
        {MakeDateTime(2024, 3, 1, 6), 61, 1, 6},
        {MakeDateTime(2025, 3, 1, 6), 60, 1, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(FormatDateTime(c.t));
        EXPECT_EQ(DayOfYear(c.t), c.dayOfYear);
        EXPECT_EQ(DayOfMonth(c.t), c.dayOfMonth);
        EXPECT_EQ(HourOfDay(c.t), c.hour);
    }
}

TEST(Clock, SetNowReplacesAndRestoresTheSystemClock) {
    LocalClock::SetNow([] { return kNow; });
    EXPECT_EQ(LocalClock::Now(), kNow);
    // An empty function brings the system clock back. There is no fixture here to do it, so the
    // test must not leave the fixed time behind for others.
    LocalClock::SetNow({});
    const auto gap = LocalClock::Now() - LocalClock::SystemNow();
    // The two reads may fall on either side of a tick, and the language does not fix which operand
    // is read first, so a difference of one either way is accepted.
    EXPECT_LE(std::abs(gap.count()), 1);
}

// ---- PrefsTime -------------------------------------------------------------------------------

TEST_F(SettingsTest, GetDateTimeOfAnAbsentKeyReturnsTheDefaultUnchanged) {
    EXPECT_EQ(PrefsTime::GetDateTime("LotteryFree", kEarliestDateTime), kEarliestDateTime);
    EXPECT_EQ(PrefsTime::GetDateTime("LotteryFree", kNow), kNow);
    // Reading must not write the default back, or the key would later look as if it had been set.
    EXPECT_FALSE(store->HasKey("LotteryFree"));
}

TEST_F(SettingsTest, SetDateTimeStoresTheFixedTextOfNowOrOfTheGivenTime) {
    // Without a time argument the text comes from the local clock, which the fixture holds at its
    // fixed moment.
    PrefsTime::SetDateTime("LotteryFree");
    EXPECT_EQ(store->GetString("LotteryFree", ""), "2026-12-23 07:53:50");
    const DateTime later = MakeDateTime(2027, 1, 2, 3, 4, 5);
    PrefsTime::SetDateTime("LotteryFree", later);
    EXPECT_EQ(store->GetString("LotteryFree", ""), "2027-01-02 03:04:05");
    EXPECT_EQ(PrefsTime::GetDateTime("LotteryFree", kEarliestDateTime), later);
}

TEST_F(SettingsTest, StoredTextThatDoesNotParseReadsAsAbsent) {
    store->SetString("LotteryFree", "23/12/2026 07:53:50");
    EXPECT_EQ(PrefsTime::GetDateTime("LotteryFree", kNow), kNow);
    // Replaces the text with an integer under the same key. A value of another type is treated
    // like unreadable text, and the caller gets its default.
    store->SetInt("LotteryFree", 5);
    EXPECT_EQ(PrefsTime::GetDateTime("LotteryFree", kNow), kNow);
}

// ---- DateTimeSystem --------------------------------------------------------------------------

TEST_F(SettingsTest, ConstructorMarksTheFirstDayOnlyOnce) {
    DateTimeSystem first;
    EXPECT_EQ(store->GetString("FirstDay", ""), "2026-12-23 07:53:50");
    // Exactly 2 days and 2 hours after the first mark, hence 2 whole days and 2 * 24 + 2 = 50
    // hours. Had the second constructor overwritten the mark, both differences would be 0.
    now = MakeDateTime(2026, 12, 25, 9, 53, 50);
    DateTimeSystem second;
    EXPECT_EQ(store->GetString("FirstDay", ""), "2026-12-23 07:53:50");
    EXPECT_EQ(DateTimeSystem::GetFirstDayDifferenceDay(), 2);
    EXPECT_EQ(DateTimeSystem::GetFirstDayDifferenceHour(), 50);
}

TEST_F(SettingsTest, FirstLandingIsPerDayOfTheMonth) {
    // Nothing is stored yet, and that counts as a first landing. The answer stays true until the
    // flag is cleared, which stores the current day of the month.
    EXPECT_TRUE(DateTimeSystem::TodayIsFirstLanding());
    DateTimeSystem::ClearTodayFirstLandingFlag();
    EXPECT_EQ(store->GetInt("Today", -1), 23);
    EXPECT_FALSE(DateTimeSystem::TodayIsFirstLanding());
    now = MakeDateTime(2026, 12, 24, 0, 0, 1);
    EXPECT_TRUE(DateTimeSystem::TodayIsFirstLanding());
    // Only the day of the month is kept: the 23rd of the next month counts as the same day.
    now = MakeDateTime(2027, 1, 23, 12);
    EXPECT_FALSE(DateTimeSystem::TodayIsFirstLanding());
}

TEST_F(SettingsTest, OfflineSpanInWholeDaysAndHours) {
    // Days and hours are each cut from the full span, so hours are not the remainder after days:
    // 251630 seconds give 2 days and 69 hours. Cutting goes toward zero, so a mark one and a half
    // days ahead gives -1 day, not -2, and -36 hours.
    const struct {
        const char* label;
        DateTime offline;
        long long seconds;
        int days, hours;
    } cases[] = {
        {"2 days 21:53:50 ago", MakeDateTime(2026, 12, 20, 10), 2 * 86400 + 21 * 3600 + 53 * 60 + 50,
         2, 69},
        {"59 minutes ago", MakeDateTime(2026, 12, 23, 6, 54, 50), 3540, 0, 0},
        {"one and a half days ahead (clock set back)", MakeDateTime(2026, 12, 24, 19, 53, 50),
         -129600, -1, -36},
        {"just now", kNow, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        DateTimeSystem::SetOfflineDateTime(c.offline);
        EXPECT_EQ(DateTimeSystem::GetOfflineTimeSpan().count(), c.seconds);
        EXPECT_EQ(DateTimeSystem::GetOfflineDay(), c.days);
        EXPECT_EQ(DateTimeSystem::GetOfflineHour(), c.hours);
    }
}

TEST_F(SettingsTest, MissingOrUnreadableOfflineMarkCountsAsNow) {
    // With no mark the span is measured from now to now. Unreadable text takes the same path, so
    // neither can produce a span reaching back to the earliest date.
    EXPECT_EQ(DateTimeSystem::GetOfflineTimeSpan().count(), 0);
    store->SetString("OfflineTime", "yesterday");
    EXPECT_EQ(DateTimeSystem::GetOfflineDay(), 0);
    DateTimeSystem::SetOfflineTimeData();
    EXPECT_EQ(store->GetString("OfflineTime", ""), "2026-12-23 07:53:50");
}

// ---- Debug erasers ---------------------------------------------------------------------------

TEST_F(SettingsTest, DebugErasersEmptyTheirOwnStoreOnly) {
    // The fixture sets up preferences only, so this test installs its own record store and takes
    // it out again at the end.
    engine::SetRecordStore(std::make_unique<engine::MemoryRecordStore>());
    store->SetInt("Money", 5);
    engine::Records().Save("SkinStore", "[]");
    DebugErase::ErasePreferences();
    EXPECT_FALSE(store->HasKey("Money"));
    EXPECT_TRUE(engine::Records().HasKey("SkinStore"));
    DebugErase::DeleteSaveFile();
    EXPECT_FALSE(engine::Records().HasKey("SkinStore"));
    engine::SetRecordStore(nullptr);
}

// ---- Key catalogue ---------------------------------------------------------------------------

TEST(KeyCatalogue, ConcreteKeysAreUniqueForRostersUpToTenCharacters) {
    // A multiset keeps repeats, so a key produced by two entries shows a count of 2, where a plain
    // set would hide the clash.
    std::multiset<std::string> keys;
    for (const auto& entry : PreferenceCatalogue())
        for (auto& key : ExpandKeys(entry, 10)) keys.insert(key);
    for (const auto& key : keys) EXPECT_EQ(keys.count(key), 1u) << key;
    // These named keys also make sure that the expansion produced something, since the loop above
    // would pass on an empty catalogue.
    EXPECT_EQ(keys.count("P_Speed0Upgrade"), 1u);
    EXPECT_EQ(keys.count("InvisibleCloakNum"), 1u);
    EXPECT_EQ(keys.count("IsBuyKey3"), 1u);
}

TEST(KeyCatalogue, DefaultsOfKindConstantHaveAValueOfTheirType) {
    for (const auto& entry : PreferenceCatalogue()) {
        SCOPED_TRACE(std::string(entry.stem) + "|" + std::string(entry.suffix));
        const bool hasValue = !std::holds_alternative<std::monostate>(entry.defaultValue);
        EXPECT_EQ(hasValue, entry.defaultKind == DefaultKind::Constant);
        if (!hasValue) continue;
        // The index follows the order of the variant's alternatives, with the empty one at 0.
        // Reordering them, or adding one before the end, means changing these numbers too.
        const std::size_t expectedIndex = entry.type == PrefType::Int     ? 1
                                          : entry.type == PrefType::Float ? 2
                                                                          : 3;
        EXPECT_EQ(entry.defaultValue.index(), expectedIndex);
    }
}

TEST(KeyCatalogue, LastWatchAdsDayDefaultsToTheShortTextOfTheEarliestDate) {
    // Ties the written-out default to the formatter, so that changing the date form on one side
    // alone is noticed.
    EXPECT_EQ(PrefKeys::LastWatchAdsDay.defaultValue, FormatDate(kEarliestDateTime));
}

TEST(KeyCatalogue, RecordKeys) {
    // Comparing whole sets ignores the catalogue's order but fails on an extra key as well as on a
    // missing one, so a new record key must be added here.
    std::set<std::string_view> keys;
    for (const auto& entry : RecordCatalogue()) keys.insert(entry.key);
    EXPECT_EQ(keys, (std::set<std::string_view>{"SkinStore", "ChineseSkinStore", "ModelSkin",
                                                "achievementDic"}));
}

// Builds both halves from one token: the text of the name itself and the value of the constant
// with that name. A pair therefore cannot go wrong through a typing slip in the table.
#define NAME_AND_VALUE(name) std::pair<std::string_view, std::string_view>(#name, ConstValue::SaveDataStr::name)

TEST(ConstValue, EachSaveDataStrEqualsItsNameAndIsACataloguedKey) {
    const std::pair<std::string_view, std::string_view> constants[] = {
        NAME_AND_VALUE(Money),
        NAME_AND_VALUE(Coin),
        NAME_AND_VALUE(KillerIndex),
        NAME_AND_VALUE(HumanIndex),
        NAME_AND_VALUE(TryGetCharacter),
        NAME_AND_VALUE(LastUnlockPropLevel),
        NAME_AND_VALUE(LastFreePropLevel),
        NAME_AND_VALUE(RewardVideo_InitData),
        NAME_AND_VALUE(Interstitial_InitData),
        NAME_AND_VALUE(RewardVideo_ShowData),
        NAME_AND_VALUE(Interstitial_ShowData),
        NAME_AND_VALUE(PlayDate),
        NAME_AND_VALUE(PlayDays),
        NAME_AND_VALUE(StartDate),
        NAME_AND_VALUE(PlayTime),
    };
    std::set<std::string_view> exactKeys;
    for (const auto& entry : PreferenceCatalogue())
        if (entry.form == KeyForm::Exact) exactKeys.insert(entry.stem);
    for (const auto& [name, value] : constants) {
        EXPECT_EQ(value, name);
        EXPECT_TRUE(exactKeys.count(value)) << value;
    }
}

#undef NAME_AND_VALUE

}  // namespace
