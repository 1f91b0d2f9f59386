/*
 * Tests the WAV parser on files built in memory, where one table row says what a file holds and
 * what must come out. Each row goes through two tests: one parses the whole file and checks its
 * length and extent, the other hands over only the first bytes with the file's true size and
 * compares the result with the whole-file answer. Separate checks feed in bytes that are no WAV
 * file or have their chunks in the wrong order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "WavBytes.h"
#include "platform/audio/WavFormat.h"

namespace {
using audio_test::MakeWav;
using audio_test::WavSpec;

struct ParseCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    WavSpec spec;
    bool ok;
    std::uint32_t frames;  // expected when ok
    double seconds;
};

WavSpec Spec(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, std::uint32_t frames) {
    WavSpec s;
    s.formatTag = tag;
    s.channels = channels;
    s.sampleRate = rate;
    s.bitsPerSample = bits;
    s.frames = frames;
    return s;
}

class WavParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(WavParse, ReadsLengthOrRejects) {
    const ParseCase& c = GetParam();
    const auto bytes = MakeWav(c.spec);
    std::string why;
    auto format = engine::ParseWav(bytes, &why);
    ASSERT_EQ(format.has_value(), c.ok) << why;
    if (!c.ok) {
        EXPECT_FALSE(why.empty());
        return;
    }
    EXPECT_EQ(format->frameCount, c.frames);
    EXPECT_NEAR(format->seconds(), c.seconds, 1e-9);
    // The samples must reach exactly to the end of the file, also in the truncated case. A case
    // with anything after its samples, such as a pad byte, would not fit this check.
    EXPECT_EQ(format->dataOffset + format->dataSize, bytes.size());
}

// What a headless player reads: the first bytes and the file's size. Cut anywhere, the head
// gives the whole file's answer or asks for more; from the first sample on, it never asks.
TEST_P(WavParse, TheHeadGivesTheWholeFilesAnswer) {
    const ParseCase& c = GetParam();
    const auto bytes = MakeWav(c.spec);
    const auto whole = engine::ParseWav(bytes);
    // Asking for more is allowed only before this point. A rejected file has no sample offset, so
    // it may ask until the head is the whole file.
    const std::size_t samplesFrom = whole ? whole->dataOffset : bytes.size();
    for (std::size_t cut : {std::size_t{0}, std::size_t{12}, std::size_t{20}, std::size_t{36}, std::size_t{44},
                            std::size_t{60}, samplesFrom, bytes.size()}) {
        // Taking more than the span holds is undefined, so for short files the larger cuts are
        // pulled back to the file's size.
        cut = std::min(cut, bytes.size());
        bool needMore = false;
        const auto head = engine::ParseWavHead(std::span(bytes).first(cut), bytes.size(), needMore);
        if (needMore) {
            EXPECT_LT(cut, samplesFrom) << "cut at " << cut;
            continue;
        }
        ASSERT_EQ(head.has_value(), c.ok) << "cut at " << cut;
        if (!c.ok) continue;
        EXPECT_EQ(head->frameCount, whole->frameCount) << "cut at " << cut;
        EXPECT_EQ(head->dataOffset, whole->dataOffset);
        EXPECT_EQ(head->dataSize, whole->dataSize);
        EXPECT_EQ(head->sampleRate, whole->sampleRate);
    }
}

WavSpec WithJunk(WavSpec s, std::uint32_t junk) {
    s.junkBefore = junk;
    return s;
}
WavSpec Truncated(WavSpec s, std::uint32_t missing) {
    s.missingDataBytes = missing;
    return s;
}
WavSpec Extensible(WavSpec s, std::uint16_t sub) {
    // The extensible tag only says that the real format is in the sub-format, so 1 is accepted
    // there and 2 refused, just as when they are the tag itself.
    s.formatTag = 0xFFFE;
    s.subFormat = sub;
    return s;
}

// Length is frames / rate, whatever the channel count: 2000 stereo frames at 8000 are 0.25 s. Zero
// channels or a zero rate give no usable length and must be refused.
INSTANTIATE_TEST_SUITE_P(
    Formats, WavParse,
    ::testing::Values(
        ParseCase{"Mono16", Spec(1, 1, 22050, 16, 22050), true, 22050, 1.0},
        ParseCase{"Stereo8", Spec(1, 2, 8000, 8, 2000), true, 2000, 0.25},
        ParseCase{"Mono24", Spec(1, 1, 48000, 24, 12000), true, 12000, 0.25},
        ParseCase{"Float32", Spec(3, 2, 44100, 32, 11025), true, 11025, 0.25},
        ParseCase{"ExtensiblePcm", Extensible(Spec(1, 2, 44100, 16, 4410), 1), true, 4410, 0.1},
        // An odd-sized chunk is padded to an even size before the next one.
        ParseCase{"OddChunkBeforeFormat", WithJunk(Spec(1, 1, 22050, 16, 441), 7), true, 441, 0.02},
        // A file cut short plays what it holds.
        ParseCase{"TruncatedData", Truncated(Spec(1, 1, 22050, 16, 2205), 1000), true, 2205, 0.1},
        ParseCase{"Adpcm", Spec(2, 1, 22050, 4, 100), false, 0, 0},
        ParseCase{"ExtensibleAdpcm", Extensible(Spec(1, 1, 22050, 16, 100), 2), false, 0, 0},
        ParseCase{"Float64", Spec(3, 1, 22050, 64, 100), false, 0, 0},
        ParseCase{"NoChannels", Spec(1, 0, 22050, 16, 100), false, 0, 0},
        ParseCase{"NoRate", Spec(1, 1, 0, 16, 100), false, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(WavParseBytes, RejectsWhatIsNotAWaveFile) {
    const std::string json = R"({"not": "a clip"})";
    std::vector<std::uint8_t> text(json.begin(), json.end());
    EXPECT_FALSE(engine::ParseWav(text));
    EXPECT_FALSE(engine::ParseWav(std::vector<std::uint8_t>{}));

    auto clip = audio_test::ClipOfFrames(100);
    const std::vector<std::uint8_t> headerOnly(clip.begin(), clip.begin() + 12);
    std::string why;
    EXPECT_FALSE(engine::ParseWav(headerOnly, &why));
    EXPECT_EQ(why, "no format chunk");

    // The data chunk ahead of the format chunk cannot be read.
    std::vector<std::uint8_t> swapped(clip.begin(), clip.begin() + 12);
    // Bytes 12 to 36 are the format chunk and the rest the data chunk. Both stay whole and only
    // change places, so the order alone is what gets refused.
    swapped.insert(swapped.end(), clip.begin() + 36, clip.end());      // "data" chunk first
    swapped.insert(swapped.end(), clip.begin() + 12, clip.begin() + 36);  // then "fmt "
    EXPECT_FALSE(engine::ParseWav(swapped, &why));
    EXPECT_EQ(why, "data chunk before the format chunk");
}

}  // namespace
