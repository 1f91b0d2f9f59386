#pragma once
// Where and how the one country lookup asks: the file "Settings/country" of the assets.
//   {"endpoint": "https://...", "timeoutMs": 5000, "maxAnswerBytes": 16384}
// Any service that answers with a "loc=" line serves. A missing or bad file is logged with
// the file and the field; the lookup then is not made and the device language decides.
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/Http.h"

struct CountryLookupSettings {
    static constexpr const char* kResource = "Settings/country";

    std::string endpoint;
    engine::HttpLimits limits;

    // Parses a settings text; nothing and `error` (file and field) when it is bad.
    static std::optional<CountryLookupSettings> Parse(std::string_view fileName, std::string_view text,
                                                      std::string& error);
    // Reads the settings resource; nothing (logged) when it is missing or bad.
    static std::optional<CountryLookupSettings> Load();
};
