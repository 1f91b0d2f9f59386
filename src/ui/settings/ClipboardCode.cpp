#include "ui/settings/ClipboardCode.h"

#include <array>

namespace {

constexpr std::size_t kShortest = 10;
constexpr std::size_t kTooLong = 40;

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::optional<ClipboardCode> ParseClipboardCode(std::string_view text, std::span<const std::string> codes) {
    // The compacted text lives in a fixed buffer: a text that reaches 40 characters is no code,
    // so nothing past that is kept, and nothing is allocated however long the clipboard is.
    std::array<char, kTooLong> compact{};
    std::size_t length = 0;
    for (char c : text) {
        if (IsWhiteSpace(c)) continue;
        if (length == kTooLong) return std::nullopt;
        compact[length++] = c;
    }
    if (length < kShortest) return std::nullopt;
    const char last = compact[length - 1];
    if (last < '0' || last > '9') return std::nullopt;
    const std::string_view code(compact.data(), length - 1);
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (!codes[i].empty() && codes[i] == code) return ClipboardCode{static_cast<int>(i) + 1, last - '0'};
    return std::nullopt;
}
