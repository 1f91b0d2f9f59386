// Clipboard texts read as developer codes: any bytes either are no code or name one of the
// codes with a digit argument, and a match is exactly a code and a digit once white space goes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/settings/ClipboardCode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::array<std::string, 7> codes = {
        "AAAAAAAAAAAAAAAAAAAAAAAA1", "BBBBBBBBBBBBBBBBBBBBBBBB2", "CCCCCCCCCCCCCCCCCCCCCCCC3",
        "DDDDDDDDDDDDDDDDDDDDDDDD4", "EEEEEEEEEEEEEEEEEEEEEEEE5", "FFFFFFFFFFFFFFFFFFFFFFFF6", ""};
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto found = ParseClipboardCode(text, codes);
    if (!found) return 0;
    if (found->code < 1 || found->code > 6 || found->argument < 0 || found->argument > 9) __builtin_trap();
    std::string compact;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') compact += c;
    if (compact != codes[static_cast<std::size_t>(found->code - 1)] + static_cast<char>('0' + found->argument))
        __builtin_trap();
    return 0;
}
