#pragma once
// The one text form of a date and time in the stores: "YYYY-MM-DD HH:MM:SS", 24-hour local
// time, e.g. "2026-12-23 07:53:50". It does not depend on the language or region of the
// machine, so a text written in one run always parses in the next. The date alone ("short
// date") is the first ten characters, e.g. "2026-12-23".
#include <optional>
#include <string>
#include <string_view>

#include "foundation/settings/Clock.h"

std::string FormatDateTime(DateTime t);
std::string FormatDate(DateTime t);

// Exactly the form above, for dates from 0001-01-01 to 9999-12-31; anything else (another
// form, trailing text, 2026-02-30, 24:00:00) gives nothing.
std::optional<DateTime> ParseDateTime(std::string_view text);
