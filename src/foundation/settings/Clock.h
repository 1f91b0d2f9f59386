#pragma once
// The player's local clock. Dates in the game are local wall-clock times to the second (what
// the device's clock shows), like the day-of-year and day-of-month counters built on them.
// Differences between two such times ignore daylight-saving shifts, as the stored texts do.
//
// Tests and tools fix "now" with LocalClock::SetNow instead of waiting for real time to pass.
#include <chrono>
#include <functional>

using DateTime = std::chrono::local_seconds;
using TimeSpan = std::chrono::seconds;

struct LocalClock {
    using NowFunction = std::function<DateTime()>;

    // The current local date and time (through the function set by SetNow, if any).
    static DateTime Now();
    // Replaces the source of Now(); an empty function restores the system clock.
    static void SetNow(NowFunction now);
    // The system's current local date and time, whatever SetNow installed.
    static DateTime SystemNow();
};

// A local date and time from its fields. The fields must form a valid date and time.
constexpr DateTime MakeDateTime(int year, unsigned month, unsigned day, int hour = 0,
                                int minute = 0, int second = 0) {
    const std::chrono::local_days date{std::chrono::year{year} / std::chrono::month{month} /
                                       std::chrono::day{day}};
    return date + std::chrono::hours{hour} + std::chrono::minutes{minute} +
           std::chrono::seconds{second};
}

// The earliest date and time the game represents: 0001-01-01 00:00:00.
inline constexpr DateTime kEarliestDateTime = MakeDateTime(1, 1, 1);

int DayOfYear(DateTime t);   // 1 to 366
int DayOfMonth(DateTime t);  // 1 to 31
int HourOfDay(DateTime t);   // 0 to 23

// Whole days of a span, truncated toward zero (a span of -1.5 days has -1 whole days).
int WholeDays(TimeSpan span);
// Whole days times 24 plus the hours left over, truncated toward zero like WholeDays.
int WholeHours(TimeSpan span);
