/*
 * Decodes, counts and filters UTF-8 for the interface's texts. Decode does the strict work for one
 * sequence, and Next and Sanitize are built on it, so both agree on where characters begin.
 * Malformed input costs one byte each time, which keeps the loops moving forward and lets them
 * pick up again at the next lead byte.
 */
#include "platform/ui/Utf8.h"

#include "platform/core/Utf8Append.h"

namespace engine::ui::utf8 {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length and the payload bits of a lead byte; 0 for a byte that cannot start a sequence.
int SequenceLength(unsigned char lead, char32_t& bits) {
    // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 lie past U+10FFFF, so
    // both fall through to 0.
    if (lead < 0x80) { bits = lead; return 1; }
    if (lead >= 0xC2 && lead <= 0xDF) { bits = lead & 0x1F; return 2; }
    if (lead >= 0xE0 && lead <= 0xEF) { bits = lead & 0x0F; return 3; }
    if (lead >= 0xF0 && lead <= 0xF4) { bits = lead & 0x07; return 4; }
    return 0;
}

// Decodes one sequence; `valid` is false for malformed input (then one byte is consumed).
char32_t Decode(std::string_view text, std::size_t& at, bool& valid) {
    // Needs at < text.size(), since the lead byte is read unchecked.
    valid = false;
    const auto lead = static_cast<unsigned char>(text[at]);
    char32_t cp = 0;
    const int length = SequenceLength(lead, cp);
    if (length == 0 || at + length > text.size()) {
        ++at;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(c)) {
            // For E2 82 41 the third byte fails here, so only E2 is consumed; 82 then fails as a
            // lead and 'A' is still decoded.
            ++at;
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed.
    static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++at;
        return kReplacement;
    }
    at += length;
    valid = true;
    return cp;
}

}  // namespace

char32_t Next(std::string_view text, std::size_t& at) {
    bool valid = false;
    return Decode(text, at, valid);
}

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) Next(text, at);
    return count;
}

std::size_t ByteOffset(std::string_view text, std::size_t index) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < index && at < text.size(); ++i) Next(text, at);
    return at;
}

void Append(std::string& out, char32_t cp) { AppendUtf8(out, cp); }

std::string Sanitize(std::string_view text, bool keepNewlines) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t begin = at;
        bool valid = false;
        const char32_t cp = Decode(text, at, valid);
        // Tests the flag and not the code point, so a U+FFFD properly encoded in the input is
        // kept.
        if (!valid) continue;
        if (cp == '\n' ? !keepNewlines : (cp < 0x20 || cp == 0x7F)) continue;
        out.append(text.substr(begin, at - begin));
    }
    return out;
}

}  // namespace engine::ui::utf8
