// The sound generator: every recipe renders the same samples every time, fills its clip
// with sound at the agreed level, and is written as a WAV file the engine reads back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "Recipes.h"
#include "platform/audio/WavFormat.h"

namespace {

bool IsMusic(const soundgen::Recipe& r) { return std::string(r.path).find("/BGM/") != std::string::npos; }
bool Loops(const soundgen::Recipe& r) { return IsMusic(r) || std::string(r.path) == "AudioClip/电锯引擎"; }

TEST(Soundgen, EveryRecipeIsDeterministicAndAudible) {
    std::set<std::string> paths;
    for (const soundgen::Recipe& r : soundgen::Recipes()) {
        EXPECT_TRUE(paths.insert(r.path).second) << "two recipes for " << r.path;
        const auto first = r.render().ToPcm16();
        const auto second = r.render().ToPcm16();
        ASSERT_EQ(first, second) << r.path;
        ASSERT_FALSE(first.empty()) << r.path;
        int peak = 0;
        for (std::int16_t s : first) peak = std::max(peak, std::abs(int(s)));
        // Normalised: effects to about -1 dBFS, music well below them, nothing clipped.
        if (IsMusic(r)) EXPECT_NEAR(peak, 0.7 * 32767, 400) << r.path;
        else EXPECT_NEAR(peak, 0.89 * 32767, 400) << r.path;
    }
    EXPECT_EQ(paths.size(), 17u);
}

TEST(Soundgen, EffectsEndInSilence) {
    for (const soundgen::Recipe& r : soundgen::Recipes()) {
        if (Loops(r)) continue;
        const auto pcm = r.render().ToPcm16();
        EXPECT_LT(std::abs(int(pcm.back())), 64) << r.path << " ends in a click";
    }
}

TEST(Soundgen, WrittenFilesReadBackWithTheirLength) {
    const soundgen::Recipe& click = soundgen::Recipes().front();
    const auto pcm = click.render().ToPcm16();
    const auto bytes = soundgen::EncodeWav(pcm, soundgen::kSampleRate);
    auto format = engine::ParseWav(bytes);
    ASSERT_TRUE(format);
    EXPECT_EQ(format->sampleRate, soundgen::kSampleRate);
    EXPECT_EQ(format->channels, 1);
    EXPECT_EQ(format->bitsPerSample, 16);
    EXPECT_EQ(format->frameCount, pcm.size());
    EXPECT_EQ(bytes.size(), 44 + 2 * pcm.size());
}

TEST(Soundgen, ALoopingTrackWrapsItsTailToTheStart) {
    soundgen::Track loop(0.1, true), once(0.1, false);
    const soundgen::ToneSpec tone{.freq = 440, .env = {0, 0, 0}, .gain = 0.5f};
    loop.Tone(0.08, 0.04, tone);
    once.Tone(0.08, 0.04, tone);
    const auto& l = loop.samples();
    const auto& o = once.samples();
    const std::size_t wrapped = std::size_t(0.01 * soundgen::kSampleRate);  // 10 ms into the loop
    EXPECT_GT(std::fabs(l[wrapped]) + std::fabs(l[wrapped + 5]), 0.1f);
    EXPECT_EQ(o[wrapped], 0.0f);
}

}  // namespace
