/*
 * Checks and escapes text of unknown encoding. SequenceLength judges one UTF-8 sequence at a time,
 * and both public functions step through the bytes by the length it gives, treating 0 as a bad
 * byte.
 */
#include "platform/core/PrintableText.h"

#include <cstdio>

namespace engine {
namespace {

// Length of the well-formed UTF-8 sequence at `at` (1 to 4), or 0 when it is malformed:
// stray continuation bytes, overlong forms, surrogates and code points past U+10FFFF.
std::size_t SequenceLength(std::string_view s, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(at);
    if (b0 < 0x80) return 1;
    std::size_t length = 0;
    // Only the second byte needs a narrower range. E0 80 would be overlong, so E0 starts at A0; ED
    // A0 would begin a surrogate; F0 needs at least 90; F4 90 would pass U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0) low = 0xA0;
        if (b0 == 0xED) high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed, and the reads below rely on this
    // check.
    if (at + length > s.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    return length;
}

void AppendEscaped(std::string& out, unsigned char b) {
    char code[8];
    std::snprintf(code, sizeof(code), "\\x%02x", b);
    out += code;
}

}  // namespace

std::size_t FirstInvalidUtf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t n = SequenceLength(bytes, at);
        if (n == 0) return at;
        at += n;
    }
    return std::string_view::npos;
}

std::string PrintableText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[at]);
        const std::size_t n = SequenceLength(bytes, at);
        // Just one byte is escaped before scanning resumes, so a valid character after a broken
        // lead byte survives: C3 41 becomes \xc3 followed by A.
        if (n == 0 || (n == 1 && ((b < 0x20 && b != '\t') || b == 0x7F))) {
            AppendEscaped(out, b);
            ++at;
            continue;
        }
        out.append(bytes.substr(at, n));
        at += n;
    }
    return out;
}

}  // namespace engine
