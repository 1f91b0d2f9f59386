#pragma once
// The hidden developer mode's secrets, from the file "Settings/debug" of the assets:
//   {"codes": ["<25 letters and digits>", ... seven of them], "marker": "<three digits>"}
// Code k (1 to 7) is codes[k - 1]. The marker is the number the file "tmp.txt" must hold to
// open the developer panel. Neither is ever logged or shown: errors name the field only.
// A missing or bad file leaves no code that matches and no marker that opens the panel.
#include <array>
#include <optional>
#include <string>
#include <string_view>

struct DebugCodes {
    static constexpr const char* kResource = "Settings/debug";
    static constexpr std::size_t kCodeCount = 7;
    static constexpr std::size_t kCodeLength = 25;
    static constexpr std::size_t kMarkerLength = 3;

    std::array<std::string, kCodeCount> codes;
    std::string marker;

    // Parses a settings text; nothing and `error` (file and field) when it is bad.
    static std::optional<DebugCodes> Parse(std::string_view fileName, std::string_view text, std::string& error);
    // The codes of the resource, read on first use (a bad file is logged once).
    static const DebugCodes& Loaded();
    // Reads the resource again (tests that change the asset root).
    static void Reload();
};
