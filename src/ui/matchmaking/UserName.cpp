/*
 * Turns a typed entry into a storable player name and builds a default name from the clock.
 */
#include "ui/matchmaking/UserName.h"

#include <cstdio>

#include "platform/ui/Utf8.h"

std::string CutUserName(std::string_view entry) {
    namespace utf8 = engine::ui::utf8;
    // Cleaning comes before the cut, so dropped bytes do not use up any of the ten code points.
    const std::string clean = utf8::Sanitize(entry, false);
    return clean.substr(0, utf8::ByteOffset(clean, kUserNameLength));
}

std::string DefaultUserName(DateTime now) {
    const auto sinceHour = now - std::chrono::floor<std::chrono::hours>(now);
    const int minutes = static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(sinceHour).count()) % 60;
    const int seconds = static_cast<int>((sinceHour - std::chrono::minutes(minutes)).count()) % 60;
    char text[32];
    std::snprintf(text, sizeof text, "Player%02d%02d", minutes, seconds);
    return text;
}
