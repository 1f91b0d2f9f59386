/*
 * Walks the chunks of a WAVE file in order until the sample data, picking up the format on the
 * way. ParseWav passes a whole file to ParseWavHead, which keeps two lengths apart: the file's
 * size decides whether a chunk can be valid, and the bytes at hand decide whether it can be read
 * yet. Only when the second falls short is the caller asked for more bytes.
 */
#include "platform/audio/WavFormat.h"

#include <cstring>

namespace engine {

namespace {
constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

// Built byte by byte because WAVE numbers are little-endian and may lie at an unaligned address.
std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
bool Tag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

std::optional<WavFormat> Fail(std::string* why, const char* reason) {
    if (why) *why = reason;
    return std::nullopt;
}

// Reads the "fmt " chunk body into `f`; false when the encoding is not one we play.
bool ReadFormatChunk(const std::uint8_t* p, std::uint32_t size, WavFormat& f) {
    if (size < 16) return false;
    std::uint16_t tag = U16(p);
    f.channels = U16(p + 2);
    f.sampleRate = int(U32(p + 4));
    f.bitsPerSample = U16(p + 14);
    // An extensible chunk under 26 bytes keeps its tag and is refused below.
    if (tag == kExtensible && size >= 26) tag = U16(p + 24);  // first two bytes of the sub-format
    if (tag == kFloat) {
        f.isFloat = true;
        return f.bitsPerSample == 32;
    }
    if (tag != kPcm) return false;
    return f.bitsPerSample == 8 || f.bitsPerSample == 16 || f.bitsPerSample == 24 ||
           f.bitsPerSample == 32;
}
}  // namespace

std::optional<WavFormat> ParseWav(std::span<const std::uint8_t> bytes, std::string* why) {
    bool needMore = false;
    return ParseWavHead(bytes, bytes.size(), needMore, why);
}

std::optional<WavFormat> ParseWavHead(std::span<const std::uint8_t> head, std::size_t fileSize, bool& needMore,
                                      std::string* why) {
    const std::uint8_t* b = head.data();
    const std::size_t n = fileSize;
    needMore = false;
    auto more = [&]() -> std::optional<WavFormat> {
        needMore = true;
        return Fail(why, "the header runs past the bytes read");
    };
    // Must come before the tag tests, which read the first 12 bytes.
    if (n >= 12 && head.size() < 12) return more();
    if (n < 12 || !Tag(b, "RIFF") || !Tag(b + 8, "WAVE")) return Fail(why, "no RIFF/WAVE header");

    WavFormat f;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= n) {
        if (at + 8 > head.size()) return more();
        const std::uint8_t* chunk = b + at;
        const std::uint32_t size = U32(chunk + 4);
        const std::size_t body = at + 8;
        // Cannot wrap, since the loop condition ensures body <= n.
        const std::size_t available = n - body;
        if (Tag(chunk, "fmt ")) {
            // A chunk that fits the file but not the head asks for more; one larger than the file
            // fails, as further reading would not help.
            if (size <= available && body + size > head.size()) return more();
            if (size > available || !ReadFormatChunk(b + body, size, f))
                return Fail(why, "unsupported sample format");
            // A rate too large for int has turned negative in the cast and is refused here.
            if (f.channels < 1 || f.sampleRate < 1) return Fail(why, "bad channel count or rate");
            haveFormat = true;
        } else if (Tag(chunk, "data")) {
            if (!haveFormat) return Fail(why, "data chunk before the format chunk");
            // Not zero: at least one channel and 8 bits have been checked by now.
            const std::size_t frameBytes = std::size_t(f.channels) * (f.bitsPerSample / 8);
            f.dataOffset = body;
            f.dataSize = size < available ? size : available;
            // Drops a partial last frame: 1001 bytes of 16-bit stereo (4 bytes a frame) become
            // 1000, or 250 frames.
            f.dataSize -= f.dataSize % frameBytes;
            f.frameCount = std::uint32_t(f.dataSize / frameBytes);
            return f;
        }
        // A chunk of 5 bytes with its body at 20 puts the next one at 26.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    return Fail(why, haveFormat ? "no data chunk" : "no format chunk");
}

}  // namespace engine
