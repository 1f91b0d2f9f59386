#pragma once
// The header of a RIFF/WAVE file: enough to know a clip's length and where its samples are.
// Accepts integer PCM (8, 16, 24, 32 bits), 32-bit float and the extensible form of both.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

struct WavFormat {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    bool isFloat = false;
    std::uint32_t frameCount = 0;  // samples per channel actually present in the file
    std::size_t dataOffset = 0;    // byte offset of the first sample
    std::size_t dataSize = 0;      // bytes of sample data present
    double seconds() const { return sampleRate > 0 ? double(frameCount) / sampleRate : 0.0; }
};

// The format, or nullopt with the reason in `why` (when given). A data chunk that claims
// more bytes than the file holds is cut to what is there.
std::optional<WavFormat> ParseWav(std::span<const std::uint8_t> bytes, std::string* why = nullptr);
// The same from the first bytes of a file of `fileSize` bytes (what a player that never
// plays the samples needs). Nullopt with `needMore` set when the chunks before the samples do
// not all lie in those bytes.
std::optional<WavFormat> ParseWavHead(std::span<const std::uint8_t> head, std::size_t fileSize, bool& needMore,
                                      std::string* why = nullptr);

}  // namespace engine
