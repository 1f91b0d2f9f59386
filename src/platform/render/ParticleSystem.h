#pragma once
// Simple CPU particles: points emitted from the object's position in a cone around its
// forward, moving in a straight line under optional gravity, drawn as camera-facing discs.
// Particles live in world space (they stay where they were emitted when the object moves).
// The buffer holds `maxParticles`, sized once when the component is created; a full buffer
// skips emission. Each system has its own random sequence, so effects never disturb the
// game's seeded randomness, and a restart replays exactly the same particles.
//   { "type": "ParticleSystem", "duration": 1, "looping": false, "burstCount": 20,
//     "startSpeed": 3, "startColor": [0.8, 0, 0, 1], "gravity": 9.8 }
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace engine {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color;
    float size = 0;
    float age = 0;       // seconds since emission
    float lifetime = 1;  // seconds it lives
};

class ParticleSystem final : public Component {
public:
    // The most particles one system holds (data asking for more is refused at load).
    static constexpr int kMostParticles = 10000;

    // ---- editor values ----
    float duration = 1;          // "duration": seconds of one emission cycle
    bool looping = true;         // "looping": cycles again and again
    bool playOnAwake = true;     // "playOnAwake": plays from the start whenever activated
    float startLifetime = 1;     // "startLifetime": seconds
    float startSpeed = 2;        // "startSpeed": metres per second
    float startSize = 0.15f;     // "startSize": diameter in metres
    Color startColor = Color::White();  // "startColor": of particles emitted from now on
    float gravity = 0;           // "gravity": metres per second squared, downwards
    float emissionRate = 10;     // "emissionRate": particles per second while emitting
    int burstCount = 0;          // "burstCount": particles at the start of every cycle
    int maxParticles = 64;       // "maxParticles": a change takes effect at the next cycle
    float spreadAngle = 25;      // "spreadAngle": degrees around forward
    float simulationSpeed = 1;   // "simulationSpeed": multiplies frame time; 0 freezes
    bool fadeOut = true;         // "fadeOut": alpha falls to 0 over a particle's life
    int seed = 1;                // "seed": of its random sequence

    ParticleSystem();
    ~ParticleSystem() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Starts emitting from time 0 of a cycle; nothing when already playing.
    void Play();
    // Stops emitting; particles in flight live out their lives.
    void Stop();
    // Removes every particle; playing goes on.
    void Clear();
    // Clears and plays from time 0 with the random sequence from its start.
    void Restart();
    // Advances by `seconds` of effect time (Update passes frame time x simulationSpeed).
    void Simulate(float seconds);

    // Emitting, or (a finished cycle that does not loop) still has particles in flight.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Seconds into the current cycle.
    float time() const { return time_; }
    int particleCount() const { return count_; }
    std::span<const Particle> particles() const { return {particles_.data(), static_cast<std::size_t>(count_)}; }
    // The colour to draw a particle with, fading included.
    Color ColorOf(const Particle& p) const;

    // Every active, enabled particle system of every world.
    static std::span<ParticleSystem* const> allActive();

private:
    void Emit(int count);
    void StartCycle();
    float NextRandom();  // 0..1

    std::vector<Particle> particles_;
    int count_ = 0;
    float time_ = 0;
    float emissionDebt_ = 0;  // fractional particles owed to the emission rate
    bool playing_ = false;
    bool emitting_ = false;
    std::uint32_t rng_ = 1;
};

}  // namespace engine
