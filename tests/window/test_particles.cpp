// Particle systems: play, stop, restart from time 0, start colour and simulation speed.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/data/SceneBuilder.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderComponents.h"

namespace {

using namespace engine;
// Steps a world at a fixed sixtieth of a second, so particle counts and clock readings can be
// worked out from rate, burst and lifetime. The fixture builds a system with small round numbers,
// advances the world and copies live positions for later comparison. Values changed after the
// build reach only later emission, so tests that need them in the opening burst restart the system
// again. The last test uses no fixture: it loads scene text and expects counts outside the limits
// to be refused.
constexpr float kFrame = 1 / 60.0f;

class ParticleTest : public ::testing::Test {
protected:
    // Restart comes after the fields are set, so the opening burst already uses them: 4 particles
    // exist before the first step.
    ParticleSystem* Make(bool looping = true) {
        GameObject* g = world.CreateObject("Effect");
        auto* ps = g->AddComponent<ParticleSystem>();
        ps->looping = looping;
        ps->duration = 1;
        ps->emissionRate = 30;
        ps->burstCount = 4;
        ps->startLifetime = 0.5f;
        ps->startSpeed = 2;
        ps->maxParticles = 100;
        ps->Restart();
        return ps;
    }
    void Run(float seconds) {
        // The small margin stops rounding from adding a step: 0.1 s takes 6 steps even if six
        // additions of kFrame land just under 0.1.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) world.Step(kFrame);
    }
    static std::vector<Vector3> Positions(const ParticleSystem& ps) {
        std::vector<Vector3> out;
        for (const Particle& p : ps.particles()) out.push_back(p.position);
        return out;
    }

    World world;
};

TEST_F(ParticleTest, PlaysWithABurstAndEmitsAtItsRate) {
    ParticleSystem* ps = Make();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 4);
    Run(0.4f);  // no particle is old enough to die yet
    // The burst's 4 plus 30 per second over 0.4 s; one either way allows for where the emission
    // fraction falls.
    EXPECT_NEAR(ps->particleCount(), 4 + 12, 1);
    EXPECT_NEAR(ps->time(), 0.4f, 0.02f);
}

TEST_F(ParticleTest, RestartReplaysTheSameParticlesFromTimeZero) {
    ParticleSystem* ps = Make();
    Run(0.3f);
    const std::vector<Vector3> first = Positions(*ps);
    // Past the 0.5 s lifetime, so the opening burst is gone and Restart has to rebuild it.
    Run(0.5f);
    ps->Restart();
    EXPECT_FLOAT_EQ(ps->time(), 0);
    EXPECT_EQ(ps->particleCount(), 4);
    Run(0.3f);
    const std::vector<Vector3> second = Positions(*ps);
    ASSERT_EQ(first.size(), second.size());
    // Matching index by index needs the same random sequence and the same emission order after
    // each restart.
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_FLOAT_EQ(first[i].x, second[i].x);
        EXPECT_FLOAT_EQ(first[i].z, second[i].z);
    }
}

TEST_F(ParticleTest, StopLetsParticlesLiveOutAndThenEnds) {
    ParticleSystem* ps = Make();
    Run(0.2f);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    const int inFlight = ps->particleCount();
    EXPECT_GT(inFlight, 0);
    world.Step(kFrame);
    EXPECT_LE(ps->particleCount(), inFlight);
    // Longer than the 0.5 s lifetime, so even a particle emitted just before Stop has died.
    Run(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleTest, OneShotFinishesAfterItsDurationAndLastParticle) {
    ParticleSystem* ps = Make(false);
    // Emission ends at 1 s, but a particle born just before that lives until about 1.5 s; the next
    // run goes to 1.7 s.
    Run(1.1f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // the last particles are still in flight
    Run(0.6f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, LoopingBurstsAgainEachCycle) {
    ParticleSystem* ps = Make();
    ps->emissionRate = 0;
    // Outlasts the whole run, so bursts add up: 3 times 4 is 12.
    ps->startLifetime = 5;
    ps->Restart();
    Run(2.05f);
    EXPECT_EQ(ps->particleCount(), 12);  // bursts at 0, 1 and 2 s
}

TEST_F(ParticleTest, SimulationSpeedZeroFreezesTheEffect) {
    ParticleSystem* ps = Make();
    Run(0.2f);
    ps->simulationSpeed = 0;
    const std::vector<Vector3> before = Positions(*ps);
    const float time = ps->time();
    Run(1.0f);
    EXPECT_EQ(Positions(*ps).size(), before.size());
    EXPECT_FLOAT_EQ(ps->time(), time);
    ps->simulationSpeed = 2;
    world.Step(kFrame);
    // At double speed one step moves the system's clock by a thirtieth of a second.
    EXPECT_NEAR(ps->time(), time + 2 * kFrame, 1e-4f);
}

TEST_F(ParticleTest, StartColourAppliesToParticlesEmittedAfterIt) {
    ParticleSystem* ps = Make();
    // Fading would lower the alpha and break the exact colour comparison below.
    ps->fadeOut = false;
    ps->startColor = {0, 1, 0, 1};
    Run(0.1f);
    int green = 0, white = 0;
    // Anything that is not exactly green counts as white.
    for (const Particle& p : ps->particles()) (ps->ColorOf(p) == Color(0, 1, 0, 1) ? green : white)++;
    EXPECT_EQ(white, 4);  // the burst came before the change
    EXPECT_GT(green, 0);
}

TEST_F(ParticleTest, FadesOutOverALife) {
    ParticleSystem* ps = Make();
    Run(0.25f);
    // Alpha falls linearly with age: 0.25 s into a 0.5 s life it is 0.5.
    for (const Particle& p : ps->particles())
        EXPECT_NEAR(ps->ColorOf(p).a, 1 - p.age / p.lifetime, 1e-5f);
}

TEST_F(ParticleTest, AFullBufferSkipsEmission) {
    ParticleSystem* ps = Make();
    ps->maxParticles = 6;
    // No particle dies during the run, so no slot frees up: the burst takes 4, emission adds 2,
    // and the rest of the second's 30 are dropped.
    ps->startLifetime = 10;
    ps->Restart();
    Run(1.0f);
    EXPECT_EQ(ps->particleCount(), 6);
}

TEST_F(ParticleTest, ScaledTimeStopsParticlesWithTheGame) {
    ParticleSystem* ps = Make();
    world.SetTimeScale(0);
    const float time = ps->time();
    Run(0.5f);
    EXPECT_FLOAT_EQ(ps->time(), time);
}

TEST_F(ParticleTest, ReactivatingAPlayOnAwakeSystemStartsItAgain) {
    ParticleSystem* ps = Make();
    Run(0.5f);
    ps->gameObject().SetActive(false);
    // The restart happens on activation itself; no step runs before the checks.
    ps->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(ps->time(), 0);
    EXPECT_EQ(ps->particleCount(), 4);
}

}  // namespace

TEST(ParticleData, CountsPastTheLimitAreRefusedAtLoad) {
    RegisterRenderComponents();
    World world;
    // Two thousand million still fits a 32-bit int, so the range check has to catch it, not number
    // parsing; -1 tests the lower end.
    const struct {
        const char* field;
        const char* value;
    } cases[] = {{"maxParticles", "2000000000"}, {"burstCount", "2000000000"}, {"maxParticles", "-1"}};
    for (const auto& c : cases) {
        const std::string text = std::string(R"({"name":"Fx","components":[{"type":"ParticleSystem",")") + c.field +
                                 "\":" + c.value + "}]}";
        std::vector<GameObject*> roots;
        auto error = data::BuildText(world, "fx.json", text, 0, nullptr, roots);
        // Must stop here when no error came back, since the next check dereferences it.
        ASSERT_TRUE(error) << c.field << " " << c.value;
        EXPECT_EQ(error->ToString(), std::string("fx.json: object 'Fx': field 'components[0].") + c.field +
                                         "': value out of range 0 to 10000");
    }
}
