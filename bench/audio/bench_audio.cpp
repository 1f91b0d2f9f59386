// The audio manager in steady play: frames of upkeep (finished channels back to the pool,
// music fades) with the cues of a busy match (a switch click or a swing every few frames, a
// music change now and then), on the headless audio and on SDL2_mixer with SDL's dummy
// driver (a real mixing thread into nothing, frames paced at 60 a second so that channels end
// as they would). Reports the time and the allocations per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "combat/audio/AudioManager.h"
#include "common/CountingAllocator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/audio/sdl/SdlAudio.h"
#include "platform/core/World.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEffectEveryFrames = 7;
constexpr int kMusicEveryFrames = 240;
constexpr int kWarmUpFrames = 600;  // the pool has grown to what the cues need
// On a real device channels end in real time: those frames are paced at 60 a second.
constexpr int kPacedWarmUpFrames = 120;
constexpr int kPacedFrames = 240;

void PlayFrame(engine::World& world, AudioManager& audio, int frame) {
    if (frame % kEffectEveryFrames == 0) audio.PlayAudio(frame % 2 ? 1 : 3);
    if (frame % kMusicEveryFrames == 0) audio.PlayMusic(frame % (2 * kMusicEveryFrames) ? 101 : 102, true);
    world.Step(kFrame);
}

void RunSteadyPlay(benchmark::State& state, int warmUpFrames, bool paced) {
    engine::World world(1);
    AudioManager& audio = *AudioManager::Instance();
    // Clips load on first use (reading the file): the measured frames play loaded ones.
    for (int id : {1, 3, 101, 102}) audio.GetAudioClip(id);
    auto next = std::chrono::steady_clock::now();
    auto frameOf = [&](int frame) {
        PlayFrame(world, audio, frame);
        if (!paced) return;
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    };
    int frame = 0;
    for (; frame < warmUpFrames; ++frame) frameOf(frame);
    const long before = bench::heapAllocations.load();
    for (auto _ : state) frameOf(frame++);
    bench::ReportAllocations(state, before);
    state.counters["channels"] = static_cast<double>(audio.usedSoundAudioSourceList.size() +
                                                     audio.unusedSoundAudioSourceList.size());
}

void BM_AudioManagerHeadless(benchmark::State& state) {
    engine::SetAudio(std::make_unique<engine::HeadlessAudio>());
    RunSteadyPlay(state, kWarmUpFrames, false);
}
BENCHMARK(BM_AudioManagerHeadless)->Unit(benchmark::kMicrosecond);

void BM_AudioManagerSdlMixer(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<engine::IAudio> mixer = engine::OpenSdlAudio();
    if (!mixer) {
        state.SkipWithError("no SDL sound driver");
        return;
    }
    engine::SetAudio(std::move(mixer));
    RunSteadyPlay(state, kPacedWarmUpFrames, true);
    engine::SetAudio(nullptr);
}
// CPU time is the frame's own work; real time includes the pacing.
BENCHMARK(BM_AudioManagerSdlMixer)->Unit(benchmark::kMicrosecond)->Iterations(kPacedFrames);

}  // namespace

BENCHMARK_MAIN();
