// AudioSource: a scene object's own channel, reserved on its first play and handed back
// when the component goes, so sources that come and go never run the engine out of channels.
#include <gtest/gtest.h>

#include <memory>

#include "AssetFolder.h"
#include "WavBytes.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace {

class AudioSourceTest : public audio_test::AssetFolder {
protected:
    // The base SetUp must run first, because Write needs the temporary root it creates. SetAudio
    // takes over ownership, so the raw pointer in `audio` is kept beforehand to let the tests
    // query the channels.
    void SetUp() override {
        AssetFolder::SetUp();
        Write("AudioClip/Hum.wav", audio_test::ClipOfFrames(4000, 16000));  // 0.25 s
        auto headless = std::make_unique<engine::HeadlessAudio>(4);
        audio = headless.get();
        engine::SetAudio(std::move(headless));
    }
    // Uninstalls the service while the asset root still stands. `audio` must not be used after
    // this.
    void TearDown() override {
        engine::SetAudio(nullptr);
        AssetFolder::TearDown();
    }
    engine::AudioSource* AddSource(engine::World& world, const char* name) {
        auto* source = world.CreateObject(name)->AddComponent<engine::AudioSource>();
        source->LoadClip("AudioClip/Hum");
        return source;
    }
    engine::HeadlessAudio* audio = nullptr;
};

TEST_F(AudioSourceTest, SourcesThatComeAndGoNeverRunOutOfChannels) {
    engine::World world;
    // With 4 channels this makes 12 sources. If a destroyed source kept its channel, the fifth
    // Play would already fail.
    for (int i = 0; i < 3 * audio->EffectChannelCount(); ++i) {
        engine::AudioSource* source = AddSource(world, "Shot");
        ASSERT_TRUE(source->Play()) << "source " << i;
        world.Destroy(&source->gameObject());
        // Twelve steps of 1/60 s add up to 0.2 s, less than the 0.25 s clip, so no channel comes
        // free merely because its clip has ended.
        world.Step(1.0f / 60);
    }
}

TEST_F(AudioSourceTest, AFullSetOfChannelsRefusesPolitelyAndSaysSoOnce) {
    engine::World world;
    // The world is not stepped here, so none of these clips ends before the late source asks for a
    // channel.
    for (int i = 0; i < audio->EffectChannelCount(); ++i) ASSERT_TRUE(AddSource(world, "Loop")->Play());
    engine::AudioSource* late = AddSource(world, "Late");
    EXPECT_FALSE(late->Play());
    EXPECT_FALSE(late->Play());
    int said = 0;
    // Each comparison adds 0 or 1. The two refused plays must leave one line between them.
    for (const auto& line : log_) said += line.find("no free channel") != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST_F(AudioSourceTest, LoopsUntilStoppedAndFallsSilentWhenDeactivated) {
    engine::World world;
    engine::AudioSource* source = AddSource(world, "Engine");
    source->loop = true;
    source->SetVolume(0.4f);
    ASSERT_TRUE(source->Play());
    // One second is four times the clip's length, so only looping can keep the source playing.
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(audio->AudibleEffectVolume(source->channel()), 0.4f);
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, AMissingClipPlaysNothing) {
    engine::World world;
    // Built without AddSource, which would load a clip that exists.
    auto* source = world.CreateObject("Mute")->AddComponent<engine::AudioSource>();
    source->LoadClip("AudioClip/Nowhere");
    EXPECT_FALSE(source->clip().valid());
    EXPECT_FALSE(source->Play());
    EXPECT_EQ(source->channel(), -1) << "no channel taken for nothing";
}

}  // namespace
