#pragma once
// Reading a clipboard text as a developer code: all white space removed, then a code followed
// by one decimal digit, the code's argument. Texts of under 10 or of 40 characters or more
// (after the white space is gone) are no code. The text is untrusted: any length, any bytes.
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct ClipboardCode {
    int code = 0;      // 1 to the number of codes
    int argument = 0;  // 0 to 9
};

// `codes[k - 1]` is code k; an empty code never matches.
std::optional<ClipboardCode> ParseClipboardCode(std::string_view text, std::span<const std::string> codes);
