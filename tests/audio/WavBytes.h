#pragma once
// Builds WAV files in memory for the audio tests, including malformed ones.
#include <cstdint>
#include <string>
#include <vector>

namespace audio_test {

struct WavSpec {
    std::uint16_t formatTag = 1;  // 1 integer PCM, 3 float, 0xFFFE extensible
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 22050;
    std::uint16_t bitsPerSample = 16;
    std::uint32_t frames = 0;
    std::uint16_t subFormat = 1;  // for the extensible form
    // A chunk of this odd size placed before "fmt " (0: none), to test padding.
    std::uint32_t junkBefore = 0;
    // Bytes claimed by the data chunk beyond those written (a truncated file).
    std::uint32_t missingDataBytes = 0;
};

inline void Put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
inline void Tag(std::vector<std::uint8_t>& out, const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(t[i]));
}

inline std::vector<std::uint8_t> MakeWav(const WavSpec& s) {
    std::vector<std::uint8_t> b;
    Tag(b, "RIFF");
    Put(b, 0, 4);  // patched below
    Tag(b, "WAVE");
    if (s.junkBefore) {
        Tag(b, "LIST");
        Put(b, s.junkBefore, 4);
        b.insert(b.end(), s.junkBefore + (s.junkBefore & 1), 0x55);
    }
    const bool extensible = s.formatTag == 0xFFFE;
    Tag(b, "fmt ");
    Put(b, extensible ? 40 : 16, 4);
    Put(b, s.formatTag, 2);
    Put(b, s.channels, 2);
    Put(b, s.sampleRate, 4);
    Put(b, s.sampleRate * s.channels * (s.bitsPerSample / 8), 4);
    Put(b, s.channels * (s.bitsPerSample / 8), 2);
    Put(b, s.bitsPerSample, 2);
    if (extensible) {
        Put(b, 22, 2);                 // extra bytes
        Put(b, s.bitsPerSample, 2);    // valid bits
        Put(b, 0, 4);                  // channel mask
        Put(b, s.subFormat, 2);        // the sub-format GUID starts with the format tag
        b.insert(b.end(), 14, 0);
    }
    const std::uint32_t dataBytes = s.frames * s.channels * (s.bitsPerSample / 8);
    Tag(b, "data");
    Put(b, dataBytes + s.missingDataBytes, 4);
    b.insert(b.end(), dataBytes, 0);
    const std::uint32_t riff = std::uint32_t(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = std::uint8_t(riff >> (8 * i));
    return b;
}

// A valid 16-bit mono clip of `frames` samples at `rate`.
inline std::vector<std::uint8_t> ClipOfFrames(std::uint32_t frames, std::uint32_t rate = 22050) {
    WavSpec s;
    s.frames = frames;
    s.sampleRate = rate;
    return MakeWav(s);
}

}  // namespace audio_test
