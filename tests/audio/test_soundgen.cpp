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

namespace {

// The loop's seam (last sample to first) is a step like any other inside the clip: no larger
// than the steps the clip takes anyway (a saw's own reset, a drum's hit), so it adds no click.
TEST(Soundgen, LoopsJoinWithoutAClick) {
    for (const soundgen::Recipe& r : soundgen::Recipes()) {
        if (!Loops(r)) continue;
        const auto pcm = r.render().ToPcm16();
        int steepest = 0;
        for (std::size_t i = 1; i < pcm.size(); ++i) steepest = std::max(steepest, std::abs(int(pcm[i]) - int(pcm[i - 1])));
        const int seam = std::abs(int(pcm.front()) - int(pcm.back()));
        EXPECT_LE(seam, steepest) << r.path << ": the seam jumps " << seam << ", the steepest step inside is " << steepest;
    }
}

// What a listener tells clips apart by: length, loudness over time, and brightness (how
// often the wave crosses zero). No two effects agree on all three.
struct Signature {
    double seconds = 0;
    double crossingsPerSecond = 0;
    std::vector<double> envelope;  // mean level of each tenth of the clip
};

Signature SignatureOf(const std::vector<std::int16_t>& pcm) {
    Signature s;
    s.seconds = double(pcm.size()) / soundgen::kSampleRate;
    int crossings = 0;
    for (std::size_t i = 1; i < pcm.size(); ++i) crossings += (pcm[i - 1] < 0) != (pcm[i] < 0);
    s.crossingsPerSecond = crossings / s.seconds;
    for (int part = 0; part < 10; ++part) {
        double sum = 0;
        const std::size_t from = pcm.size() * part / 10, to = pcm.size() * (part + 1) / 10;
        for (std::size_t i = from; i < to; ++i) sum += std::abs(int(pcm[i]));
        s.envelope.push_back(sum / double(std::max<std::size_t>(1, to - from)) / 32767);
    }
    return s;
}

bool Alike(const Signature& a, const Signature& b) {
    auto near = [](double x, double y, double share) { return std::fabs(x - y) <= share * std::max(x, y); };
    double envelopeGap = 0;
    for (std::size_t i = 0; i < a.envelope.size(); ++i) envelopeGap += std::fabs(a.envelope[i] - b.envelope[i]);
    return near(a.seconds, b.seconds, 0.1) && near(a.crossingsPerSecond, b.crossingsPerSecond, 0.15) &&
           envelopeGap < 0.2;
}

TEST(Soundgen, NoTwoEffectsSoundAlike) {
    std::vector<std::pair<const char*, Signature>> effects;
    for (const soundgen::Recipe& r : soundgen::Recipes())
        if (!IsMusic(r)) effects.emplace_back(r.path, SignatureOf(r.render().ToPcm16()));
    for (std::size_t i = 0; i < effects.size(); ++i)
        for (std::size_t j = i + 1; j < effects.size(); ++j)
            EXPECT_FALSE(Alike(effects[i].second, effects[j].second)) << effects[i].first << " and " << effects[j].first;
}

}  // namespace
