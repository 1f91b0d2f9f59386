/*
 * Converts between DateTime and its fixed-width text. Parsing goes from cheap to strict: length
 * and separators, then digits, then ranges, and a DateTime is built only once all of them hold.
 */
#include "foundation/settings/DateTimeText.h"

#include <cstdio>

namespace {
constexpr std::size_t kTextLength = 19;  // "YYYY-MM-DD HH:MM:SS"

// Reads `count` decimal digits at `at`; false if any is not a digit.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    // Leading zeros are harmless: "07" runs through 0 and then 7.
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// Reads up to index 16 unchecked, so the caller must test the length first; ParseDateTime does so
// in the same condition.
bool HasSeparators(std::string_view text) {
    return text[4] == '-' && text[7] == '-' && text[10] == ' ' && text[13] == ':' &&
           text[16] == ':';
}
}  // namespace

std::string FormatDateTime(DateTime t) {
    using namespace std::chrono;
    const year_month_day date{floor<days>(t)};
    // Flooring to the day leaves a time from 00:00:00 to 23:59:59, also for dates before 1970.
    const hh_mm_ss time{t - floor<days>(t)};
    char text[48];
    // Zero padding holds each field at its width, which both ParseDateTime and the ten-character
    // cut in FormatDate rely on.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::string FormatDate(DateTime t) { return FormatDateTime(t).substr(0, 10); }

std::optional<DateTime> ParseDateTime(std::string_view text) {
    if (text.size() != kTextLength || !HasSeparators(text)) return std::nullopt;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) ||
        !ReadDigits(text, 8, 2, day) || !ReadDigits(text, 11, 2, hour) ||
        !ReadDigits(text, 14, 2, minute) || !ReadDigits(text, 17, 2, second))
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // The calendar type accepts year 0, so that needs its own test, while ok() rejects days such
    // as 30 February. Lower bounds on the time are unneeded, since digits alone cannot form a
    // negative number.
    if (year < 1 || !date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return MakeDateTime(year, static_cast<unsigned>(month), static_cast<unsigned>(day), hour,
                        minute, second);
}
