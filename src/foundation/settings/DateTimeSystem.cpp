/*
 * Keeps its state as marks in the preference store and works out each answer from the mark and
 * LocalClock::Now(), so a clock fixed with SetNow governs all of it. The day and hour getters
 * reduce the same span separately: 36 hours give 1 day and 36 hours, not 1 day and 12.
 */
#include "foundation/settings/DateTimeSystem.h"

#include "foundation/settings/KeyCatalogue.h"
#include "foundation/settings/PrefsTime.h"
#include "platform/store/PreferenceStore.h"

namespace {
// One reading of the clock serves as both end point and fallback, so an absent mark gives exactly
// zero even if a second passes meanwhile. A mark later than now gives a negative span.
TimeSpan SinceMark(std::string_view key) {
    const DateTime now = LocalClock::Now();
    return now - PrefsTime::GetDateTime(key, now);
}
}  // namespace

DateTimeSystem::DateTimeSystem() {
    if (!engine::Preferences().HasKey(PrefKeys::FirstDay.name))
        PrefsTime::SetDateTime(PrefKeys::FirstDay.name);
}

bool DateTimeSystem::TodayIsFirstLanding() {
    // The default -1 equals no day of the month, so an empty store counts as a first landing.
    const int stored = engine::Preferences().GetInt(PrefKeys::Today.name, PrefKeys::Today.defaultValue);
    return stored != DayOfMonth(LocalClock::Now());
}

void DateTimeSystem::ClearTodayFirstLandingFlag() {
    engine::Preferences().SetInt(PrefKeys::Today.name, DayOfMonth(LocalClock::Now()));
}

void DateTimeSystem::SetOfflineDateTime(DateTime dateTime) {
    PrefsTime::SetDateTime(PrefKeys::OfflineTime.name, dateTime);
}

void DateTimeSystem::SetOfflineTimeData() { PrefsTime::SetDateTime(PrefKeys::OfflineTime.name); }

TimeSpan DateTimeSystem::GetOfflineTimeSpan() { return SinceMark(PrefKeys::OfflineTime.name); }
int DateTimeSystem::GetOfflineDay() { return WholeDays(GetOfflineTimeSpan()); }
int DateTimeSystem::GetOfflineHour() { return WholeHours(GetOfflineTimeSpan()); }

TimeSpan DateTimeSystem::GetFirstDayDifferenceTimeSpan() { return SinceMark(PrefKeys::FirstDay.name); }
int DateTimeSystem::GetFirstDayDifferenceDay() { return WholeDays(GetFirstDayDifferenceTimeSpan()); }
int DateTimeSystem::GetFirstDayDifferenceHour() {
    return WholeHours(GetFirstDayDifferenceTimeSpan());
}
