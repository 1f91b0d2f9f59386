/*
 * Supplies the local time to the second and the calendar arithmetic over it. Now() asks the
 * installed function on each call and otherwise the system, while the counters use just the
 * DateTime they are given, so they work alike for real and fixed times.
 */
#include "foundation/settings/Clock.h"

#include <ctime>

namespace {
// A function-local static is built on first use, so Now() also works during static initialisation.
LocalClock::NowFunction& NowSlot() {
    static LocalClock::NowFunction now;
    return now;
}

std::chrono::year_month_day DateOf(DateTime t) {
    return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(t));
}
}  // namespace

DateTime LocalClock::Now() { return NowSlot() ? NowSlot()() : SystemNow(); }

void LocalClock::SetNow(NowFunction now) { NowSlot() = std::move(now); }

DateTime LocalClock::SystemNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return MakeDateTime(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                        static_cast<unsigned>(local.tm_mday), local.tm_hour, local.tm_min,
                        // A leap second (tm_sec 60) counts as the last second of its minute.
                        local.tm_sec > 59 ? 59 : local.tm_sec);
}

int DayOfYear(DateTime t) {
    using namespace std::chrono;
    const year_month_day date = DateOf(t);
    // 1 January is day 1, hence the added one: 1 February lies 31 days later and gives 32.
    const local_days first{date.year() / January / 1};
    return static_cast<int>((local_days{date} - first).count()) + 1;
}

int DayOfMonth(DateTime t) { return static_cast<int>(static_cast<unsigned>(DateOf(t).day())); }

int HourOfDay(DateTime t) {
    using namespace std::chrono;
    // Flooring to the day keeps the remainder from going negative for times before 1970.
    return static_cast<int>(duration_cast<hours>(t - floor<days>(t)).count());
}

int WholeDays(TimeSpan span) { return static_cast<int>(span.count() / 86400); }

int WholeHours(TimeSpan span) { return static_cast<int>(span.count() / 3600); }
