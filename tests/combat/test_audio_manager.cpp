// The audio manager's channel pool, music fade and volumes, and the chainsaw's own loop, on
// the headless audio with the game's generated clips.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/audio/AudioManager.h"
#include "combat/audio/OtherAudioSourcePlay.h"
#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/GameSetting.h"
#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/core/BlockPool.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "progression/models/ModelsGroup.h"

namespace {

// Sums of 1/64 carry no rounding error, so a run of 0.25 s is exactly 16 frames and the fade tests
// can stop at a known frame.
constexpr float kFrame = 1.0f / 64;  // exact in binary
constexpr int kSwitchClick = 1;      // 0.16 s
constexpr int kGateOpens = 2;        // 1.8 s

// Puts a headless audio in place before the manager is fetched, so the tests can read back
// channels, volumes and clips from it. The members, world included, are built before the
// constructor body runs and destroyed after the destructor body, so the world is torn down with
// the audio already set to null.
class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        auto headless = std::make_unique<engine::HeadlessAudio>();
        // The raw pointer is taken before the move, which leaves the unique_ptr empty.
        audio = headless.get();
        engine::SetAudio(std::move(headless));
        // These flags are static and outlive a test, so they are cleared on both sides of each
        // one; a chainsaw test leaves isWin set.
        GameManager::isWin = GameManager::isDead = false;
        manager = AudioManager::Instance();
    }
    ~AudioManagerTest() override {
        GameManager::isWin = GameManager::isDead = false;
        engine::SetAudio(nullptr);
    }

    // Rounds up to whole frames: 0.1 s is 6.4 frames and runs 7, so two such calls cover 14
    // frames, about 0.219 s.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) world.Step(kFrame);
    }
    // Counts busy and idle channels alike, since both are components on the manager's own object.
    int ChannelComponents() const {
        std::vector<engine::AudioSource*> sources;
        manager->gameObject().GetComponents(sources);
        return static_cast<int>(sources.size());
    }
    // Follows the order of the used list and skips handles that no longer lead to a source.
    std::vector<int> PlayingChannels() const {
        std::vector<int> channels;
        for (const auto& h : manager->usedSoundAudioSourceList)
            if (h.Get() && h->isPlaying()) channels.push_back(h->channel());
        return channels;
    }

    engine::World world;
    engine::HeadlessAudio* audio = nullptr;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, FourEffectsInOneFrameUseFourChannelsAndLeaveThreeIdle) {
    for (int i = 0; i < 4; ++i) manager->PlaySound(kSwitchClick);
    const std::vector<int> channels = PlayingChannels();
    ASSERT_EQ(channels.size(), 4u);
    for (std::size_t i = 0; i < channels.size(); ++i)
        for (std::size_t j = i + 1; j < channels.size(); ++j) EXPECT_NE(channels[i], channels[j]);
    EXPECT_EQ(ChannelComponents(), 4);

    // 16 frames outlast the 0.16 s click, so all four channels have ended and been sorted into
    // kept and destroyed.
    Run(0.25f);
    EXPECT_TRUE(manager->usedSoundAudioSourceList.empty());
    EXPECT_EQ(manager->unusedSoundAudioSourceList.size(), AudioManager::poolCount);
    EXPECT_EQ(ChannelComponents(), 3) << "the fourth channel is destroyed";

    // The idle channels serve the next effects without growing the pool.
    manager->PlaySound(kSwitchClick);
    manager->PlaySound(kSwitchClick);
    EXPECT_EQ(ChannelComponents(), 3);
    EXPECT_EQ(manager->unusedSoundAudioSourceList.size(), 1u);
}

TEST_F(AudioManagerTest, AChannelAddedAgainTakesTheMemoryOfTheOneDestroyed) {
    for (int i = 0; i < 4; ++i) manager->PlaySound(kSwitchClick);
    Run(0.25f);  // the fourth channel is destroyed: its memory goes back to the block pool
    // The baseline is read after the destruction, when the freed block is already counted as idle.
    // The check that it is above zero also keeps the unsigned idle - 1 below from wrapping round.
    const std::size_t idle = engine::block_pool::IdleBlocks(sizeof(engine::AudioSource));
    const std::size_t made = engine::block_pool::BlocksMade();
    ASSERT_GT(idle, 0u);
    for (int i = 0; i < 4; ++i) manager->PlaySound(kSwitchClick);
    EXPECT_EQ(ChannelComponents(), 4);
    // Three of the four sounds reuse the idle channels; the fourth needs a new component, which
    // takes one idle block while the number of blocks made stays put.
    EXPECT_EQ(engine::block_pool::IdleBlocks(sizeof(engine::AudioSource)), idle - 1);
    EXPECT_EQ(engine::block_pool::BlocksMade(), made);
}

TEST_F(AudioManagerTest, CompletionActionRunsWhenTheClipEndsAndMayPlayAgain) {
    int done = 0;
    // The action calls PlaySound again from inside the completion, so the manager must cope with a
    // new sound being added at that moment.
    manager->PlaySound(kSwitchClick, [&] {
        ++done;
        manager->PlaySound(kSwitchClick);
    });
    Run(0.1f);
    EXPECT_EQ(done, 0);
    // Now about 0.219 s in: the first click ended near 0.16 s, and the one started by its action
    // is still sounding, so exactly one channel plays.
    Run(0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(PlayingChannels().size(), 1u) << "the sound the action played";
}

TEST_F(AudioManagerTest, AnIdOutsideTheCataloguePlaysNothingAndStillCompletes) {
    bool done = false;
    manager->PlaySound(55, [&] { done = true; });
    EXPECT_TRUE(PlayingChannels().empty());
    EXPECT_FALSE(manager->GetAudioClip(55).valid());
    EXPECT_FALSE(manager->GetAudioClip(0).valid());
    // The completion is only required within two frames; with no clip there is no length to wait
    // for.
    Run(kFrame * 2);
    EXPECT_TRUE(done);
}

TEST_F(AudioManagerTest, EachClipIsLoadedOnceAndCached) {
    const engine::AudioClip first = manager->GetAudioClip(kGateOpens);
    ASSERT_TRUE(first.valid());
    EXPECT_NEAR(first.length, 1.8f, 0.01f);
    EXPECT_EQ(manager->GetAudioClip(kGateOpens).id, first.id);
    EXPECT_EQ(audio->ClipPath(first), "AudioClip/大门打开");
}

TEST_F(AudioManagerTest, ASoundAtAPlaceHasAChannelOfItsOwnUntilItEnds) {
    manager->Play3dSound(kSwitchClick, {3, 0, 4});
    std::vector<engine::AudioSource*> sources;
    world.FindObjectsOfType(sources);
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_EQ(sources[0]->transform().position(), engine::Vector3(3, 0, 4));
    EXPECT_TRUE(manager->usedSoundAudioSourceList.empty()) << "not one of the pooled channels";
    Run(0.25f);
    // Emptied so that the pointer from the first search cannot be counted again.
    sources.clear();
    world.FindObjectsOfType(sources);
    EXPECT_TRUE(sources.empty());
}

TEST_F(AudioManagerTest, AMusicChangeFadesTheOldMusicOutFirst) {
    manager->ChangeMusicVolume(0.8f);
    manager->PlayMusic(101, true);
    Run(0.125f);
    ASSERT_EQ(manager->playingMusic(), 101);
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.8f);
    EXPECT_EQ(audio->ClipPath(audio->MusicClip()), "AudioClip/BGM/H_Normal");

    // The request shows in currentMusic at once, while playingMusic follows only when the fade is
    // over. After 4 frames the old track is still heard at a volume between 0 and 0.8; after 8
    // frames the new one plays at the full 0.8.
    manager->PlayMusic(102, true);
    EXPECT_EQ(manager->currentMusic(), 102) << "the music asked for";
    Run(0.0625f);
    EXPECT_EQ(manager->playingMusic(), 101) << "the old music plays on while it fades";
    EXPECT_LT(audio->MusicVolume(), 0.8f);
    EXPECT_GT(audio->MusicVolume(), 0.0f);
    Run(0.0625f);
    EXPECT_EQ(manager->playingMusic(), 102);
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.8f) << "the new music starts at the music volume";
    EXPECT_TRUE(audio->IsMusicPlaying());
    EXPECT_EQ(audio->ClipPath(audio->MusicClip()), "AudioClip/BGM/H_High");
}

TEST_F(AudioManagerTest, TwoChangesWithinAFadeEndOnTheLastOne) {
    manager->PlayMusic(101, true);
    Run(0.03125f);
    // The second request comes 2 frames after the first, before a fade of the length seen above
    // could finish.
    manager->PlayMusic(104, true);
    Run(0.25f);
    EXPECT_EQ(manager->playingMusic(), 104);
    EXPECT_EQ(audio->ClipPath(audio->MusicClip()), "AudioClip/BGM/Z_Normal");
}

TEST_F(AudioManagerTest, SoundVolumeZeroSilencesPlayingEffectsToo) {
    // The 1.8 s clip is needed here: the same channel must still be playing at the last checks,
    // after the 0.125 s run.
    manager->PlaySound(kGateOpens);
    const int channel = PlayingChannels().at(0);
    EXPECT_FLOAT_EQ(audio->AudibleEffectVolume(channel), 1.0f);

    manager->ChangeSoundVolume(0);
    EXPECT_FLOAT_EQ(audio->AudibleEffectVolume(channel), 0.0f);
    manager->PlaySound(kGateOpens);
    for (int c : PlayingChannels()) EXPECT_FLOAT_EQ(audio->AudibleEffectVolume(c), 0.0f) << "channel " << c;

    // "Sound off" silences the music and the models' own loops as well.
    manager->ChangeMusicVolume(1);
    manager->PlayMusic(101, true);
    Run(0.125f);
    EXPECT_FLOAT_EQ(audio->AudibleMusicVolume(), 0.0f);
    // Setting the music volume while sound is off must not make the music audible; the two
    // settings are combined, not overwritten.
    manager->ChangeMusicVolume(1);  // a revive brings the theme back at full volume
    EXPECT_FLOAT_EQ(audio->AudibleMusicVolume(), 0.0f);

    // Raising the volume brings back the effect and the music already under way, without playing
    // either again.
    manager->ChangeSoundVolume(2);  // clamped
    EXPECT_FLOAT_EQ(manager->soundVolume, 1.0f);
    EXPECT_FLOAT_EQ(audio->AudibleEffectVolume(channel), 1.0f);
    EXPECT_FLOAT_EQ(audio->AudibleMusicVolume(), 1.0f);
}

// ---- the chainsaw ----

class ChainsawTest : public AudioManagerTest {
protected:
    ChainsawTest() {
        engine::GameObject* model = world.CreateObject("Model");
        OtherAudioSourcePlay::AttachChainsawEngine(*model);
        chainsaw = model->GetComponent<OtherAudioSourcePlay>();
        source = model->GetComponent<engine::AudioSource>();
        // Only the killer carries the chainsaw's model index; the victim's 0 lets a test swap the
        // two and get a catch the chainsaw must ignore.
        killer = Character("Killer", OtherAudioSourcePlay::kChainsawModel);
        victim = Character("Victim", 0);
        Run(kFrame);
    }
    // A bare character whose model group tells its model index (never brought to life).
    HumanBase* Character(const char* name, int modelIndex) {
        engine::GameObject* g = world.CreateObject(name);
        // Deactivated before the components are added, so they never sit on an active object.
        g->SetActive(false);
        auto* human = g->AddComponent<HumanBase>();
        human->modelsGroup = g->AddComponent<ModelsGroup>();
        human->modelsGroup->index = modelIndex;
        return human;
    }
    // The one who catches goes first and the one caught second; the chainsaw reacts to the first.
    void Catch() { EventCenter::Broadcast<HumanBase*, HumanBase*>(GameEvents::PlayerDead, killer, victim); }

    OtherAudioSourcePlay* chainsaw = nullptr;
    engine::AudioSource* source = nullptr;
    HumanBase* killer = nullptr;
    HumanBase* victim = nullptr;
};

TEST_F(ChainsawTest, StartsOnTheModelsRequestAndLoops) {
    ASSERT_TRUE(source->clip().valid());
    EXPECT_FALSE(source->isPlaying());
    EventCenter::Broadcast<float>(GameEvents::KillerOtherAudio, 0.7f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(audio->AudibleEffectVolume(source->channel()), 0.7f);
    Run(3);  // longer than the clip
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(ChainsawTest, TheThresholdVolumeNeitherStartsNorStops) {
    // A volume above the threshold starts the loop and one below it stops it; exactly at the
    // threshold the loop stays as it was, silent the first time and running the second.
    chainsaw->PlayAudio(OtherAudioSourcePlay::kAudibleThreshold);
    EXPECT_FALSE(source->isPlaying());
    chainsaw->PlayAudio(1);
    chainsaw->PlayAudio(OtherAudioSourcePlay::kAudibleThreshold);
    EXPECT_TRUE(source->isPlaying());
    chainsaw->PlayAudio(0.05f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(ChainsawTest, PausesForOnePointOneSecondsAfterACatch) {
    EventCenter::Broadcast<float>(GameEvents::KillerOtherAudio, 1.0f);
    Catch();
    EXPECT_FALSE(source->isPlaying());
    Run(1.0f);
    EXPECT_FALSE(source->isPlaying());
    // Checks at 1.0 s and 1.125 s bracket the 1.1 s pause, as frames of 1/64 s do not land on it
    // exactly.
    Run(0.125f);
    EXPECT_TRUE(source->isPlaying());
    // The loop resumes at the volume from the sound setting.
    EXPECT_FLOAT_EQ(audio->AudibleEffectVolume(source->channel()), GameSetting::Sound().Value());
}

TEST_F(ChainsawTest, ACatchByAnotherModelLeavesItRunning) {
    EventCenter::Broadcast<float>(GameEvents::KillerOtherAudio, 1.0f);
    EventCenter::Broadcast<HumanBase*, HumanBase*>(GameEvents::PlayerDead, victim, killer);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(ChainsawTest, StaysOffOnceTheMatchIsDecided) {
    EventCenter::Broadcast<float>(GameEvents::KillerOtherAudio, 1.0f);
    Catch();
    // Set after the catch, when the pause has already begun, so the resume itself must be held
    // back; 1.5 s runs well past the 1.1 s at which it would come.
    GameManager::isWin = true;  // the catch decided the match
    EventCenter::Broadcast(GameEvents::GameOver);
    Run(1.5f);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
