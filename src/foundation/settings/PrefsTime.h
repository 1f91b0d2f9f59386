#pragma once
// Points in time kept in the preference store as date-and-time text ("2026-12-23 07:53:50",
// see DateTimeText.h). A stored text that does not parse (or a key of another type) reads as
// absent.
#include <string_view>

#include "foundation/settings/Clock.h"

struct PrefsTime {
    // Stores LocalClock::Now() under `name`.
    static void SetDateTime(std::string_view name);
    static void SetDateTime(std::string_view name, DateTime dt);
    // The time stored under `name`, or `dt` when there is none (or it does not parse).
    static DateTime GetDateTime(std::string_view name, DateTime dt);
};
