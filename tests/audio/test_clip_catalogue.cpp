// Every clip the game asks for is in the assets, reads as a sound, and keeps the format
// and size the generator promises.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio/HeadlessAudio.h"
#include "platform/audio/WavFormat.h"
#include "platform/data/Resources.h"

namespace {

// The path has no extension, as LoadClip expects it. `music` picks which length limits apply.
struct CatalogueClip {
    const char* path;
    bool music;
};

// Both the per-clip test and the total size read this table, so a new clip added here is covered
// by both.
constexpr CatalogueClip kCatalogue[] = {
    {"AudioClip/开关", false},         {"AudioClip/大门打开", false},     {"AudioClip/斧头挥击", false},
    {"AudioClip/砍到人", false},       {"AudioClip/变身喊叫", false},     {"AudioClip/变身效果", false},
    {"AudioClip/感叹号", false},       {"AudioClip/击破防暴盾", false},   {"AudioClip/猎枪击发", false},
    {"AudioClip/猎枪上膛", false},     {"AudioClip/电锯击杀到人", false}, {"AudioClip/电锯击杀盾牌", false},
    {"AudioClip/电锯引擎", true},  // the chainsaw model's own loop
    {"AudioClip/BGM/H_Normal", true},  {"AudioClip/BGM/H_High", true},    {"AudioClip/BGM/H_ToNormal", true},
    {"AudioClip/BGM/Z_Normal", true},
};

// Reads in binary so that no byte is translated. A file that cannot be opened gives an empty
// vector.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CatalogueClipTest : public ::testing::TestWithParam<CatalogueClip> {};

// Reads each file twice by separate routes: located and parsed directly for its format, then
// loaded through the audio service. The two lengths must agree.
TEST_P(CatalogueClipTest, IsInTheAssetsAsSmallMonoSound) {
    const CatalogueClip& c = GetParam();
    std::string file = c.path;
    auto located = engine::resources::Locate(file + ".wav");
    ASSERT_TRUE(located) << c.path << " is missing under " << engine::resources::Root();

    auto format = engine::ParseWav(ReadFile(*located));
    ASSERT_TRUE(format) << c.path;
    EXPECT_EQ(format->sampleRate, 22050);
    EXPECT_EQ(format->channels, 1);
    EXPECT_EQ(format->bitsPerSample, 16);
    // Loops must last 1 to 12 s, single effects more than 0.05 and up to 3 s.
    if (c.music) {
        EXPECT_GE(format->seconds(), 1.0) << "a loop this short repeats too often";
        EXPECT_LE(format->seconds(), 12.0);
    } else {
        EXPECT_GT(format->seconds(), 0.05);
        EXPECT_LE(format->seconds(), 3.0);
    }

    engine::HeadlessAudio audio;
    engine::ClipLoad load = audio.LoadClip(c.path);
    ASSERT_TRUE(load) << engine::ToString(load.error);
    // At 22050 samples a second the tolerance is about two samples.
    EXPECT_NEAR(load.clip.length, format->seconds(), 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueClipTest, ::testing::ValuesIn(kCatalogue));

TEST(ClipCatalogue, AllClipsTogetherStaySmall) {
    std::uintmax_t total = 0;
    // A missing clip is skipped here, since the per-clip test reports it. The check for a total
    // above 0 stops the upper limit from passing when nothing was found.
    for (const CatalogueClip& c : kCatalogue)
        if (auto file = engine::resources::Locate(std::string(c.path) + ".wav")) total += std::filesystem::file_size(*file);
    EXPECT_GT(total, 0u);
    // 3 MiB is 3145728 bytes. At 22050 samples of 2 bytes each second, that is about 71 s of sound
    // for the whole catalogue.
    EXPECT_LT(total, 3u * 1024 * 1024);
}

}  // namespace
