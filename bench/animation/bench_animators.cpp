// 100 character animators stepped per frame, as in a crowded match: parameters change every
// frame, triggers fire, states change and events fire. Each benchmark reports heap allocations
// per frame in steady state (target 0).
#include <benchmark/benchmark.h>

#include <vector>

#include "common/CountingAllocator.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ProceduralPose.h"
#include "platform/core/World.h"

namespace {

using namespace engine;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kAnimators = 100;

struct Crowd {
    struct Member {
        Animator* animator;
        int velocity, attack, dead, jump;
    };
    World world;
    std::vector<Member> members;
    long events = 0;
    long frame = 0;

    explicit Crowd(bool withPoses) {
        auto controller = animation::LoadController("animators/Character");
        if (!controller) std::abort();
        for (int i = 0; i < kAnimators; ++i) {
            GameObject* model = world.CreateObject("Model");
            GameObject* body = world.CreateObject("Body", &model->transform());
            GameObject* arm = world.CreateObject("Arm", &body->transform());
            auto* a = model->AddComponent<Animator>();
            a->SetController(controller.controller);
            a->AddEventListener(*a, "Footstep", [this] { ++events; });
            if (withPoses) {
                auto* pose = model->AddComponent<ProceduralPose>();
                pose->body = Handle<GameObject>(body);
                pose->swing = Handle<GameObject>(arm);
            }
            members.push_back({a, a->ParameterId("velocity"), a->ParameterId("Attack"), a->ParameterId("Dead"),
                               a->ParameterId("JumpForWall")});
        }
    }

    // What the character code does each frame: speed always, the rest now and then, spread
    // over the crowd so that some animator changes state in most frames.
    void DriveParameters() {
        ++frame;
        for (std::size_t i = 0; i < members.size(); ++i) {
            const Member& m = members[i];
            const long phase = frame + static_cast<long>(i) * 7;
            m.animator->SetFloat(m.velocity, (phase / 90) % 2 ? 0.8f : 0.0f);
            if (phase % 45 == 0) m.animator->SetTrigger(m.attack);
            if (phase % 300 == 0) m.animator->SetTrigger(m.jump);
            m.animator->SetBool(m.dead, phase % 600 > 540);
        }
    }
};

void BM_AdvanceHundredAnimators(benchmark::State& state) {
    Crowd crowd(false);
    for (int i = 0; i < 600; ++i) {
        crowd.DriveParameters();
        for (auto& m : crowd.members) m.animator->Advance(kFrame);
    }
    long changes = 0;
    const long eventsBefore = crowd.events;
    const long before = bench::heapAllocations.load();
    for (auto _ : state) {
        crowd.DriveParameters();
        for (auto& m : crowd.members) {
            const int was = m.animator->currentState();
            m.animator->Advance(kFrame);
            changes += m.animator->currentState() != was;
        }
    }
    bench::ReportAllocations(state, before);
    // Proof that the crowd really moves between states and fires events.
    const double frames = static_cast<double>(state.iterations());
    state.counters["state_changes_per_frame"] = static_cast<double>(changes) / frames;
    state.counters["events_per_frame"] = static_cast<double>(crowd.events - eventsBefore) / frames;
}
BENCHMARK(BM_AdvanceHundredAnimators);

void BM_FrameWithHundredPosedModels(benchmark::State& state) {
    Crowd crowd(true);
    for (int i = 0; i < 600; ++i) {
        crowd.DriveParameters();
        crowd.world.Step(kFrame);
    }
    const long before = bench::heapAllocations.load();
    for (auto _ : state) {
        crowd.DriveParameters();
        crowd.world.Step(kFrame);
    }
    bench::ReportAllocations(state, before);
}
BENCHMARK(BM_FrameWithHundredPosedModels);

}  // namespace

BENCHMARK_MAIN();
