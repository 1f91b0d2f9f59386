// The SDL2_mixer backend on SDL's "dummy" sound driver, which plays into nothing at the
// speed of a real device: channels stop in real time, as with a sound card.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/sdl/SdlAudio.h"
#include "platform/core/Log.h"

namespace {

// SetUp gives each test its own device, and the skip there also keeps the test body from running,
// so the tests may use audio_ without checking it for null.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This must come before OpenSdlAudio, because SDL looks at the variable when its audio
        // starts. The final 1 replaces a driver already chosen in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio_ = engine::OpenSdlAudio({.frequency = 22050, .effectChannels = 4, .bufferSamples = 512});
        if (!audio_) GTEST_SKIP() << "no SDL sound driver";
    }
    // Waits real time until `done` or the deadline; true when done came first.
    template <class F>
    bool WaitFor(F done, double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // One last look after the deadline, so a condition that came true during the final sleep
        // still counts.
        return done();
    }
    std::unique_ptr<engine::IAudio> audio_;
};

TEST_F(SdlAudioTest, AnEffectPlaysForAboutItsLength) {
    engine::ClipLoad click = audio_->LoadClip("AudioClip/开关");
    ASSERT_TRUE(click);
    const auto start = std::chrono::steady_clock::now();
    const int channel = audio_->PlayEffect(click.clip);
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(audio_->IsEffectPlaying(channel));
    // The 5 s are only an upper limit: a channel that never stops fails the test instead of
    // hanging it.
    ASSERT_TRUE(WaitFor([&] { return !audio_->IsEffectPlaying(channel); }, 5.0));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(took, click.clip.length * 0.5);  // it did not end at once
}

TEST_F(SdlAudioTest, LoopingMusicKeepsPlaying) {
    engine::ClipLoad loop = audio_->LoadClip("AudioClip/电锯引擎");
    ASSERT_TRUE(loop);
    audio_->PlayMusic(loop.clip, true);
    // Waiting 1.5 lengths goes past the clip's end, where music that did not repeat would have
    // stopped. Here running into the deadline is the success.
    EXPECT_FALSE(WaitFor([&] { return !audio_->IsMusicPlaying(); }, loop.clip.length * 1.5));
    audio_->StopMusic();
    EXPECT_FALSE(audio_->IsMusicPlaying());
}

TEST_F(SdlAudioTest, ClipsAndChannelsFollowTheInterface) {
    EXPECT_EQ(audio_->LoadClip("AudioClip/NoSuchClip").error, engine::ClipError::NotFound);
    engine::ClipLoad a = audio_->LoadClip("AudioClip/感叹号");
    ASSERT_TRUE(a);
    EXPECT_EQ(audio_->LoadClip("AudioClip/感叹号").clip.id, a.clip.id);
    EXPECT_EQ(audio_->EffectChannelCount(), 4);
    const int own = audio_->ReserveEffectChannel();
    // With one of the 4 channels reserved, three effects fill the rest, and a further one gets -1
    // instead of the reserved channel or one in use.
    for (int i = 0; i < 3; ++i) EXPECT_NE(audio_->PlayEffect(a.clip, 1, true), own);
    EXPECT_EQ(audio_->PlayEffect(a.clip), -1);
    // Volumes are clamped to the range 0 to 1: 7 reads back as 1, and a master volume of -1 as 0.
    audio_->SetEffectVolume(own, 7);
    EXPECT_FLOAT_EQ(audio_->EffectVolume(own), 1);
    audio_->SetMasterVolume(-1);
    EXPECT_FLOAT_EQ(audio_->MasterVolume(), 0);
    audio_->StopAllEffects();
    EXPECT_FALSE(audio_->IsEffectPlaying(0));
}

// A missing library or a device that will not open leaves the game its headless sound, never
// a crash; the failed device's sound system closes in the background and a later device
// opens (twice, so a second close does not collide with the first).
TEST(SdlAudioStart, WithoutTheMixerLibraryTheGamePlaysSilentAndSaysWhy) {
    std::vector<std::string> lines;
    engine::log::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(engine::OpenSdlAudio({.mixerLibrary = "libnightchase-no-such-mixer.so.0"}), nullptr);
    engine::log::SetSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("audio: cannot load the sound libraries (libnightchase-no-such-mixer.so.0"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("without sound"), std::string::npos) << lines[0];
}

TEST(SdlAudioStart, ADeviceThatWillNotOpenLeavesTheNextOneFree) {
    setenv("SDL_AUDIODRIVER", "disk", 1);  // writing into a folder that does not exist
    setenv("SDL_DISKAUDIOFILE", "/nonexistent-nightchase-folder/sound.raw", 1);
    EXPECT_EQ(engine::OpenSdlAudio(), nullptr);
    EXPECT_EQ(engine::OpenSdlAudio(), nullptr);
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<engine::IAudio> audio = engine::OpenSdlAudio();
    if (!audio) GTEST_SKIP() << "no SDL sound driver";
    EXPECT_TRUE(audio->LoadClip("AudioClip/开关"));
    audio.reset();
    engine::FinishClosingSdlAudio();
}

}  // namespace
