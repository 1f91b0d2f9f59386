#pragma once
// Day and elapsed-time helpers over the preference store: the first-landing flag of the day,
// the time since the player was last seen ("OfflineTime") and since the first run
// ("FirstDay"). A mark that is absent (or does not parse) counts as now: its span is zero.
// Nothing in the game calls these yet, so their keys stay absent.
#include "foundation/settings/Clock.h"

class DateTimeSystem {
public:
    // Stores now under "FirstDay" unless it is already there.
    DateTimeSystem();

    // True when "Today" (default -1) is not today's day of the month.
    static bool TodayIsFirstLanding();
    static void ClearTodayFirstLandingFlag();

    static void SetOfflineDateTime(DateTime dateTime);
    static void SetOfflineTimeData();
    static TimeSpan GetOfflineTimeSpan();
    static int GetOfflineDay();
    static int GetOfflineHour();

    static TimeSpan GetFirstDayDifferenceTimeSpan();
    static int GetFirstDayDifferenceDay();
    static int GetFirstDayDifferenceHour();
};
