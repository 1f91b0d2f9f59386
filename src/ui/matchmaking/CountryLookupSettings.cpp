/*
 * Turns the text of the settings resource into a checked endpoint and request limits. Load reads
 * the resource and hands it to Parse, which checks the fields one at a time and stops at the first
 * bad one, so the error describes a single problem. Callers get either a complete settings object
 * or nothing.
 */
#include "ui/matchmaking/CountryLookupSettings.h"

#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "ui/settings/SettingsFile.h"

namespace {
constexpr std::int64_t kLongestWaitMs = 60'000;
constexpr std::int64_t kLargestAnswer = 1 << 20;
}  // namespace

std::optional<CountryLookupSettings> CountryLookupSettings::Parse(std::string_view fileName, std::string_view text,
                                                                  std::string& error) {
    SettingsFile file;
    if (!file.Parse(fileName, text, error)) return std::nullopt;
    std::optional<std::string> endpoint = file.String("endpoint", error);
    if (!endpoint) return std::nullopt;
    if (!endpoint->starts_with("http://") && !endpoint->starts_with("https://")) {
        error = file.FieldError("endpoint", "must be an http:// or https:// address");
        return std::nullopt;
    }
    const std::optional<std::int64_t> timeout = file.Integer("timeoutMs", 1, kLongestWaitMs, error);
    if (!timeout) return std::nullopt;
    const std::optional<std::int64_t> maxBytes = file.Integer("maxAnswerBytes", 1, kLargestAnswer, error);
    if (!maxBytes) return std::nullopt;
    CountryLookupSettings settings;
    settings.endpoint = std::move(*endpoint);
    // The range checks above keep both casts lossless: at most 60000 goes into the int and at most
    // 1048576 into the size_t.
    settings.limits.timeoutMs = static_cast<int>(*timeout);
    settings.limits.maxBodyBytes = static_cast<std::size_t>(*maxBytes);
    return settings;
}

std::optional<CountryLookupSettings> CountryLookupSettings::Load() {
    const std::optional<std::string> text = engine::resources::LoadText(kResource);
    if (!text) {
        engine::log::Writef("%s: missing; the country comes from the device language", kResource);
        return std::nullopt;
    }
    std::string error;
    std::optional<CountryLookupSettings> settings = Parse(kResource, *text, error);
    if (!settings) engine::log::Writef("%s", error.c_str());
    return settings;
}
