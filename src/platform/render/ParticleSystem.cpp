/*
 * Runs a particle effect over a buffer whose first count_ slots are the live particles. Each
 * Update hands scaled frame time to Simulate, which ages and moves the live ones before it emits
 * new ones, so a particle starts its first frame at age 0 and unmoved. Play, Restart and the loop
 * in Simulate all begin a cycle through StartCycle, which resets the clock and emits the burst.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/render/ActiveList.h"

namespace engine {
namespace {
using Systems = detail::ActiveList<ParticleSystem>;
constexpr float kTwoPi = 6.28318530718f;
// A frame longer than this is simulated as this much (a stall must not flood the buffer).
constexpr float kLongestStep = 0.25f;
}  // namespace

ParticleSystem::ParticleSystem() { Systems::Made(); }

ParticleSystem::~ParticleSystem() {
    Systems::Remove(this);
    Systems::Deleted();
}

void ParticleSystem::Awake() {
    particles_.resize(static_cast<std::size_t>(std::max(0, maxParticles)));
    // Xorshift can never leave state 0, so the lowest bit is forced on; seed 0 starts from 1.
    rng_ = static_cast<std::uint32_t>(seed) | 1u;
}

void ParticleSystem::OnEnable() {
    Systems::Add(this);
    if (playOnAwake) Restart();
}

void ParticleSystem::OnDisable() { Systems::Remove(this); }

void ParticleSystem::Update() { Simulate(world().time().deltaTime * simulationSpeed); }

void ParticleSystem::Play() {
    if (emitting_) return;
    playing_ = true;
    emitting_ = true;
    StartCycle();
}

void ParticleSystem::Stop() {
    emitting_ = false;
    playing_ = false;
}

void ParticleSystem::Clear() { count_ = 0; }

void ParticleSystem::Restart() {
    Clear();
    // Play returns early while emitting, so the flag is dropped first.
    emitting_ = false;
    rng_ = static_cast<std::uint32_t>(seed) | 1u;
    Play();
}

void ParticleSystem::StartCycle() {
    // A changed buffer size takes effect here (the only place emission can grow it).
    const auto wanted = static_cast<std::size_t>(std::max(0, maxParticles));
    if (particles_.size() != wanted) {
        particles_.resize(wanted);
        count_ = std::min(count_, maxParticles);
    }
    time_ = 0;
    emissionDebt_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    seconds = std::min(seconds, kLongestStep);
    // Age, move and retire (the last particle fills a retired slot: order is not kept).
    for (int i = 0; i < count_;) {
        Particle& p = particles_[static_cast<std::size_t>(i)];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The particle moved in here has not been aged yet this step, so i stays put and the
            // slot is visited again.
            p = particles_[static_cast<std::size_t>(--count_)];
            continue;
        }
        p.velocity.y -= gravity * seconds;
        p.position += p.velocity * seconds;
        ++i;
    }
    if (emitting_) {
        time_ += seconds;
        emissionDebt_ += emissionRate * seconds;
        // Only whole particles are emitted and the fraction is kept: at rate 10, two steps of
        // 0.0625 s build up 1.25, so one is emitted and 0.25 carries over.
        int due = static_cast<int>(emissionDebt_);
        emissionDebt_ -= static_cast<float>(due);
        Emit(due);
        if (time_ >= duration) {
            if (looping && duration > 0) {
                // StartCycle zeroes time_, so the overshoot is saved first: with duration 1, a
                // time of 1.2 begins the next cycle at 0.2.
                float carried = std::fmod(time_, duration);
                StartCycle();
                time_ = carried;
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && count_ == 0) playing_ = false;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0 || !isActiveAndEnabled()) return;
    const Transform& t = transform();
    const Vector3 origin = t.position();
    const Vector3 forward = t.forward(), right = t.right(), up = t.up();
    const float spread = spreadAngle * Mathf::Deg2Rad;
    for (int n = 0; n < count && count_ < static_cast<int>(particles_.size()); ++n) {
        float tilt = spread * std::sqrt(NextRandom());  // even over the cone's cap
        float around = kTwoPi * NextRandom();
        Vector3 dir = forward * std::cos(tilt) + (right * std::cos(around) + up * std::sin(around)) * std::sin(tilt);
        Particle& p = particles_[static_cast<std::size_t>(count_++)];
        // The floor on lifetime keeps ColorOf from dividing by zero.
        p = Particle{origin, dir * startSpeed, startColor, startSize, 0, std::max(startLifetime, 1e-3f)};
    }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    Color c = p.color;
    if (fadeOut) c.a *= Mathf::Clamp01(1 - p.age / p.lifetime);
    return c;
}

float ParticleSystem::NextRandom() {
    // xorshift32: small, fast and the same on every machine.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so dividing by 2^24 stays below 1.
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

std::span<ParticleSystem* const> ParticleSystem::allActive() { return Systems::All(); }

}  // namespace engine
