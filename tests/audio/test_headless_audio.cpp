/*
 * Checks a sound player that makes no sound but works out what would be heard. The fixture writes
 * small WAV files into an asset folder, loads them through the player and steps a world in exact
 * binary fractions of a second, so that a clip's end can be pinned to one frame. The tests go from
 * loading clips, through channels and music that run out with the clock, to reserving channels,
 * limiting volumes and swapping the shared player. The player is never stepped itself; its state
 * is asked for after each run of frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>

#include "AssetFolder.h"
#include "WavBytes.h"
#include "platform/audio/Audio.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/schedule/Routine.h"

namespace {
using audio_test::ClipOfFrames;
using engine::AudioClip;
using engine::ClipError;

constexpr float kFrame = 1.0f / 64;  // exact in binary, so 16 frames are exactly 0.25 s
// 16 / 64 s is the whole quarter clip. Tests step 15 frames (0.234375 s) to find it playing and
// one more to find it ended, so a clip counts as over as soon as the elapsed time equals its
// length.
constexpr int kQuarterFrames = 16;

class HeadlessAudioTest : public audio_test::AssetFolder {
protected:
    void SetUp() override {
        AssetFolder::SetUp();
        Write("AudioClip/Quarter.wav", ClipOfFrames(4000, 16000));  // 0.25 s
        Write("AudioClip/Half.wav", ClipOfFrames(8000, 16000));     // 0.5 s
        quarter_ = Load("AudioClip/Quarter");
        half_ = Load("AudioClip/Half");
    }

    // EXPECT is used because ASSERT returns without a value and compiles only in void functions;
    // after a failed load the test goes on with whatever clip came back.
    AudioClip Load(std::string_view path) {
        engine::ClipLoad load = audio_.LoadClip(path);
        EXPECT_TRUE(load) << path << ": " << engine::ToString(load.error);
        return load.clip;
    }
    // Steps the world only: the player gets no update call, so its channels must work out their
    // state from the clock when asked.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world_.Step(kFrame);
    }

    engine::World world_;
    engine::HeadlessAudio audio_;
    AudioClip quarter_, half_;
};

// ---- clips ----

TEST_F(HeadlessAudioTest, ClipLengthComesFromTheWaveHeader) {
    EXPECT_FLOAT_EQ(quarter_.length, 0.25f);
    EXPECT_FLOAT_EQ(half_.length, 0.5f);
    EXPECT_NE(quarter_.id, half_.id);
    EXPECT_EQ(audio_.ClipPath(half_), "AudioClip/Half");
    EXPECT_EQ(audio_.ClipPath(AudioClip{}), "");
}

// Headless, only the header is read; a header longer than that first read (a long chunk of
// notes before the samples) is read whole.
TEST_F(HeadlessAudioTest, AClipWithALongHeaderStillHasItsLength) {
    audio_test::WavSpec spec;
    spec.sampleRate = 16000;
    spec.frames = 8000;
    spec.junkBefore = 9000;
    Write("AudioClip/Notes.wav", audio_test::MakeWav(spec));
    EXPECT_FLOAT_EQ(Load("AudioClip/Notes").length, 0.5f);
}

TEST_F(HeadlessAudioTest, ChineseClipNamesLoad) {
    Write("AudioClip/开关.wav", ClipOfFrames(1600, 16000));
    AudioClip click = Load("AudioClip/开关");
    EXPECT_FLOAT_EQ(click.length, 0.1f);
}

TEST_F(HeadlessAudioTest, ASecondLoadOfAPathDoesNotReadTheDisk) {
    // SetUp has already loaded this path, so with the file gone only a remembered clip can answer.
    Remove("AudioClip/Quarter.wav");
    engine::ClipLoad again = audio_.LoadClip("AudioClip/Quarter");
    ASSERT_TRUE(again);
    EXPECT_EQ(again.clip.id, quarter_.id);
}

TEST_F(HeadlessAudioTest, AMissingClipIsAnErrorLoggedWithItsPath) {
    engine::ClipLoad load = audio_.LoadClip("AudioClip/大门打开");
    EXPECT_EQ(load.error, ClipError::NotFound);
    EXPECT_FALSE(load.clip.valid());
    EXPECT_TRUE(Logged("AudioClip/大门打开")) << (log_.empty() ? "" : log_.back());
    EXPECT_TRUE(Logged("not found"));
}

TEST_F(HeadlessAudioTest, AResourceThatIsNotASoundIsRejected) {
    const std::string text = R"({"volume": 1})";
    Write("AudioClip/Settings.json", std::vector<std::uint8_t>(text.begin(), text.end()));
    engine::ClipLoad load = audio_.LoadClip("AudioClip/Settings");
    EXPECT_EQ(load.error, ClipError::NotAClip);
    EXPECT_TRUE(Logged("AudioClip/Settings"));
}

TEST_F(HeadlessAudioTest, AFailedLoadIsTriedAgainLater) {
    // A failure must not be remembered the way a success is: the same path loads once the file is
    // there, with 800 / 16000 = 0.05 s.
    EXPECT_EQ(audio_.LoadClip("AudioClip/Late").error, ClipError::NotFound);
    Write("AudioClip/Late.wav", ClipOfFrames(800, 16000));
    engine::ClipLoad load = audio_.LoadClip("AudioClip/Late");
    ASSERT_TRUE(load);
    EXPECT_FLOAT_EQ(load.clip.length, 0.05f);
}

TEST_F(HeadlessAudioTest, TheWaveFileWinsOverAFileWithoutExtension) {
    const std::string text = "not a sound";
    // Both files answer to the same path. The text could not load as a sound, so success shows
    // that the .wav was chosen.
    Write("AudioClip/Both", std::vector<std::uint8_t>(text.begin(), text.end()));
    Write("AudioClip/Both.wav", ClipOfFrames(1600, 16000));
    EXPECT_TRUE(audio_.LoadClip("AudioClip/Both"));
}

// ---- time ----

TEST_F(HeadlessAudioTest, AnEffectStopsAfterItsLengthOfEngineTime) {
    const int channel = audio_.PlayEffect(quarter_);
    ASSERT_GE(channel, 0);
    Run(kQuarterFrames - 1);
    EXPECT_TRUE(audio_.IsEffectPlaying(channel));
    Run(1);
    EXPECT_FALSE(audio_.IsEffectPlaying(channel));
    EXPECT_EQ(audio_.EffectClip(channel).id, quarter_.id);  // the channel remembers its clip
}

TEST_F(HeadlessAudioTest, SoundKeepsPlayingWhileTheGameIsFrozen) {
    // Time scale 0 stops scaled time while Step goes on, so the clip can end after 16 frames only
    // if the player counts unscaled time.
    world_.SetTimeScale(0);
    const int channel = audio_.PlayEffect(quarter_);
    Run(kQuarterFrames - 1);
    EXPECT_TRUE(audio_.IsEffectPlaying(channel));
    Run(1);
    EXPECT_FALSE(audio_.IsEffectPlaying(channel));
}

// What the game's sound manager does with every effect: play it, wait until the channel
// stops, then hand the channel back.
class PlaysAndWaits : public engine::Component {
public:
    engine::IAudio* audio = nullptr;
    AudioClip clip;
    std::int64_t playedOnFrame = -1, endedOnFrame = -1;

    void Start() override { StartRoutine(PlayThenWait(this)); }

private:
    // Static, with the component passed in: the parameter and the locals are kept in the
    // coroutine's frame, so the wait still has the channel and the predicate after Start has
    // returned. It must not resume once the component is gone, as self is a plain pointer.
    static engine::Routine PlayThenWait(PlaysAndWaits* self) {
        const int channel = self->audio->PlayEffect(self->clip);
        self->playedOnFrame = self->world().time().frameCount;
        auto finished = [self, channel] { return !self->audio->IsEffectPlaying(channel); };
        co_await engine::WaitUntil(finished);
        self->endedOnFrame = self->world().time().frameCount;
    }
};

TEST_F(HeadlessAudioTest, ARoutineWaitingForTheChannelResumesWhenTheClipEnds) {
    auto* waiter = world_.CreateObject("Speaker")->AddComponent<PlaysAndWaits>();
    waiter->audio = &audio_;
    waiter->clip = quarter_;
    // 16 frames for the clip and 4 to spare for the start and the resume. Without a resume
    // endedOnFrame would stay -1 and the difference could not be 16.
    Run(kQuarterFrames + 4);
    ASSERT_GE(waiter->playedOnFrame, 0);
    EXPECT_EQ(waiter->endedOnFrame - waiter->playedOnFrame, kQuarterFrames);
}

TEST_F(HeadlessAudioTest, LoopingMusicNeverStopsUntilStopped) {
    audio_.PlayMusic(quarter_, true);
    Run(64 * 10);
    EXPECT_TRUE(audio_.IsMusicPlaying());
    EXPECT_EQ(audio_.MusicClip().id, quarter_.id);
    audio_.StopMusic();
    EXPECT_FALSE(audio_.IsMusicPlaying());
}

TEST_F(HeadlessAudioTest, MusicPlayedOnceEndsWithItsClip) {
    audio_.PlayMusic(quarter_, false);
    Run(kQuarterFrames - 1);
    EXPECT_TRUE(audio_.IsMusicPlaying());
    Run(1);
    EXPECT_FALSE(audio_.IsMusicPlaying());
}

TEST_F(HeadlessAudioTest, PlayingNoClipAsMusicStopsTheMusic) {
    audio_.PlayMusic(half_, true);
    audio_.PlayMusic(AudioClip{}, true);
    EXPECT_FALSE(audio_.IsMusicPlaying());
}

TEST_F(HeadlessAudioTest, AChannelOfAnEarlierWorldReadsStopped) {
    // The sounds must start at 1 s, ahead of the newer world's clock. Seen from 0, the single play
    // began in the future: its elapsed time is -1 s, which a bare check for less than 0.5 s would
    // take for still playing.
    Run(64);
    const int channel = audio_.PlayEffect(half_, 1, true);
    const int once = audio_.PlayEffect(half_);
    engine::World newer;  // its clock starts again from 0
    EXPECT_TRUE(audio_.IsEffectPlaying(channel));  // a loop plays on
    EXPECT_FALSE(audio_.IsEffectPlaying(once));
}

TEST_F(HeadlessAudioTest, AnyClockCanDriveTheChannels) {
    // Declared before the player that reads it by reference, so it outlives it. Starting at 100
    // shows that time counts from the start of play: 100 to 100.25 is 0.25 s.
    double now = 100;
    engine::HeadlessAudio audio(4, [&now] { return now; });
    const int channel = audio.PlayEffect(audio.LoadClip("AudioClip/Quarter").clip);
    Run(64);  // the world's clock means nothing to it
    EXPECT_TRUE(audio.IsEffectPlaying(channel));
    now += 0.25;
    EXPECT_FALSE(audio.IsEffectPlaying(channel));
}

// ---- channels ----

TEST_F(HeadlessAudioTest, EffectsTakeFreeChannelsUntilNoneIsLeft) {
    std::set<int> used;
    // A set drops repeats, so its size equals the channel count only if each play got a different
    // result; a smallest element of 0 then rules out a -1 among them.
    for (int i = 0; i < audio_.EffectChannelCount(); ++i) used.insert(audio_.PlayEffect(half_));
    EXPECT_EQ(int(used.size()), audio_.EffectChannelCount());
    EXPECT_EQ(*used.begin(), 0);
    EXPECT_EQ(audio_.PlayEffect(quarter_), -1);
    Run(2 * kQuarterFrames);
    EXPECT_EQ(audio_.PlayEffect(quarter_), 0);  // all free again: the first one
}

TEST_F(HeadlessAudioTest, NoClipPlaysNothing) {
    EXPECT_EQ(audio_.PlayEffect(AudioClip{}), -1);
    EXPECT_FALSE(audio_.PlayEffectOn(2, AudioClip{}));
    EXPECT_FALSE(audio_.IsEffectPlaying(2));
}

TEST_F(HeadlessAudioTest, PlayingOnABusyChannelStartsTheNewClipFromItsBeginning) {
    ASSERT_TRUE(audio_.PlayEffectOn(3, half_));
    // The short clip must last 16 frames from its own start: with the old start time it would end
    // after 8, with the old clip's end after 24.
    Run(8);
    ASSERT_TRUE(audio_.PlayEffectOn(3, quarter_));
    EXPECT_EQ(audio_.EffectClip(3).id, quarter_.id);
    Run(kQuarterFrames - 1);
    EXPECT_TRUE(audio_.IsEffectPlaying(3));
    Run(1);
    EXPECT_FALSE(audio_.IsEffectPlaying(3));
}

TEST_F(HeadlessAudioTest, StoppingAChannelSilencesOnlyIt) {
    const int a = audio_.PlayEffect(half_), b = audio_.PlayEffect(half_);
    audio_.StopEffect(a);
    EXPECT_FALSE(audio_.IsEffectPlaying(a));
    EXPECT_TRUE(audio_.IsEffectPlaying(b));
    audio_.StopAllEffects();
    EXPECT_FALSE(audio_.IsEffectPlaying(b));
}

TEST_F(HeadlessAudioTest, AReservedChannelIsNeverPickedForEffects) {
    EXPECT_EQ(audio_.PlayEffect(half_), 0);
    const int own = audio_.ReserveEffectChannel();
    EXPECT_EQ(own, 1);  // the first silent one
    // Channel 0 is playing and the reserved one is left out, so count - 2 plays use up the rest.
    for (int i = 0; i < audio_.EffectChannelCount() - 2; ++i) EXPECT_NE(audio_.PlayEffect(half_), own);
    EXPECT_EQ(audio_.PlayEffect(half_), -1);  // the reserved one is silent, yet not free
    EXPECT_TRUE(audio_.PlayEffectOn(own, quarter_, 1, true));
    // Releasing silences even a looping clip and puts the channel back in the pool, where it is
    // now the only free one.
    audio_.ReleaseEffectChannel(own);
    EXPECT_FALSE(audio_.IsEffectPlaying(own));
    EXPECT_EQ(audio_.PlayEffect(quarter_), own);
}

TEST_F(HeadlessAudioTest, ReservingWhenEveryChannelPlaysCutsOneOff) {
    engine::HeadlessAudio two(2);
    AudioClip clip = two.LoadClip("AudioClip/Half").clip;
    two.PlayEffect(clip);
    two.PlayEffect(clip);
    // With no silent channel to take, the lowest is cut off. The second reservation takes the
    // other one, and the third gets -1 because a reserved channel is not given out twice.
    const int first = two.ReserveEffectChannel();
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(two.IsEffectPlaying(first));
    EXPECT_EQ(two.ReserveEffectChannel(), 1);
    EXPECT_EQ(two.ReserveEffectChannel(), -1);
}

// ---- volume ----

struct VolumeCase {
    float given, kept;
};

// The base fixture is already a test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class VolumeClamp : public HeadlessAudioTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeClamp, EveryVolumeStaysWithinZeroAndOne) {
    const VolumeCase c = GetParam();
    EXPECT_FLOAT_EQ(engine::ClampVolume(c.given), c.kept);
    audio_.SetMusicVolume(c.given);
    EXPECT_FLOAT_EQ(audio_.MusicVolume(), c.kept);
    audio_.SetMasterVolume(c.given);
    EXPECT_FLOAT_EQ(audio_.MasterVolume(), c.kept);
    const int channel = audio_.PlayEffect(half_, c.given);
    EXPECT_FLOAT_EQ(audio_.EffectVolume(channel), c.kept);
    // Moves the channel to another volume first; otherwise the next call could do nothing and the
    // check would still pass.
    audio_.SetEffectVolume(channel, 0.5f);
    audio_.SetEffectVolume(channel, c.given);
    EXPECT_FLOAT_EQ(audio_.EffectVolume(channel), c.kept);
}

// NaN compares false with every number, so a clamp built from plain comparisons could let it
// through; it must become 0. Infinity is simply above the range and becomes 1.
INSTANTIATE_TEST_SUITE_P(Values, VolumeClamp,
                         ::testing::Values(VolumeCase{-0.5f, 0}, VolumeCase{0, 0}, VolumeCase{0.25f, 0.25f},
                                           VolumeCase{1, 1}, VolumeCase{3, 1},
                                           VolumeCase{std::numeric_limits<float>::quiet_NaN(), 0},
                                           VolumeCase{std::numeric_limits<float>::infinity(), 1}));

TEST_F(HeadlessAudioTest, WhatIsHeardIsTheChannelVolumeTimesTheMaster) {
    audio_.SetMasterVolume(0.5f);
    // With the master at 0.5 the effect is heard at 0.5 * 0.5 = 0.25 and the music at 0.8 * 0.5 =
    // 0.4.
    const int channel = audio_.PlayEffect(quarter_, 0.5f);
    audio_.SetMusicVolume(0.8f);
    audio_.PlayMusic(half_, false);
    EXPECT_FLOAT_EQ(audio_.AudibleEffectVolume(channel), 0.25f);
    EXPECT_FLOAT_EQ(audio_.AudibleMusicVolume(), 0.4f);
    audio_.SetEffectVolume(channel, 0);  // a volume of 0 silences what already plays
    EXPECT_FLOAT_EQ(audio_.AudibleEffectVolume(channel), 0);
    Run(2 * kQuarterFrames);
    EXPECT_FLOAT_EQ(audio_.AudibleMusicVolume(), 0);  // ended
}

// ---- the service locator ----

TEST(AudioLocator, DefaultsToHeadlessAndRestoresIt) {
    EXPECT_NE(dynamic_cast<engine::HeadlessAudio*>(&engine::Audio()), nullptr);
    engine::SetAudio(std::make_unique<engine::HeadlessAudio>(2));
    EXPECT_EQ(engine::Audio().EffectChannelCount(), 2);
    // Null brings the default back. The player is shared by the whole process, so the two-channel
    // one would otherwise carry over to later tests.
    engine::SetAudio(nullptr);
    EXPECT_EQ(engine::Audio().EffectChannelCount(), engine::IAudio::kDefaultEffectChannels);
}

}  // namespace
