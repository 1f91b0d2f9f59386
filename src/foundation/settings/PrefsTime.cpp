/*
 * Writes and reads times as text through the preference store; the one-argument setter only adds
 * the current local time and goes through the other overload, so every stored text has one format.
 */
#include "foundation/settings/PrefsTime.h"

#include "foundation/settings/DateTimeText.h"
#include "platform/store/PreferenceStore.h"

void PrefsTime::SetDateTime(std::string_view name) { SetDateTime(name, LocalClock::Now()); }

void PrefsTime::SetDateTime(std::string_view name, DateTime dt) {
    engine::Preferences().SetString(name, FormatDateTime(dt));
}

DateTime PrefsTime::GetDateTime(std::string_view name, DateTime dt) {
    if (!engine::Preferences().HasKey(name)) return dt;
    return ParseDateTime(engine::Preferences().GetString(name, "")).value_or(dt);
}
