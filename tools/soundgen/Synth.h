#pragma once
// A tiny deterministic synthesiser: oscillators, filtered noise, plucked strings and
// envelopes mixed into a mono float track. The same recipe gives the same samples on every
// run: noise comes from our own seeded generator, never from the clock.
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 22050;

// xorshift32: small, fast, and the same everywhere.
class Noise32 {
public:
    explicit Noise32(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    // Uniform in [-1, 1).
    float Next();

private:
    std::uint32_t state_;
};

// Level over a note: a linear rise, an exponential fall, and a short fade at the very end so
// no note ends in a click.
struct Envelope {
    double attack = 0.002;  // seconds to full level
    double decay = 0;       // time constant of the fall after the attack; 0 holds full level
    double release = 0.01;  // linear fade to silence over the note's last seconds
    float At(double t, double duration) const;
};

enum class Wave { Sine, Triangle, Square, Saw };

struct ToneSpec {
    Wave wave = Wave::Sine;
    double freq = 440;
    double freqEnd = 0;  // 0: no sweep; else an exponential glide to this over the note
    double vibratoHz = 0;
    double vibratoDepth = 0;  // fraction of the frequency
    double lowpass = 0;       // Hz of a gentle one-pole low-pass; 0: none
    Envelope env;
    float gain = 0.5f;
};

struct NoiseSpec {
    std::uint32_t seed = 1;
    // A resonant band-pass whose centre glides from bandHz to bandEndHz; bandHz 0 means
    // plain white noise through the optional low- and high-pass.
    double bandHz = 0;
    double bandEndHz = 0;
    double q = 1;
    double lowpass = 0;
    double highpass = 0;
    Envelope env;
    float gain = 0.5f;
};

// A mono track of a fixed length. In a looping track everything that runs past the end
// wraps round to the start, so the loop has no seam.
class Track {
public:
    Track(double seconds, bool loops);

    void Tone(double start, double duration, const ToneSpec& spec);
    // A tone through the whole of a looping track, level held (its envelope is ignored). Its
    // frequency and vibrato are rounded to whole cycles per loop and its filter is warmed up
    // by one loop, so the last sample runs on into the first.
    void Drone(ToneSpec spec);
    void Noise(double start, double duration, const NoiseSpec& spec);
    // A plucked string (a burst of noise in a damped delay line).
    void Pluck(double start, double duration, double freq, float gain, double damping,
               std::uint32_t seed);

    // Scales the track so its loudest sample is at `peak`.
    void Normalise(float peak);
    // 16-bit samples, rounded and clipped.
    std::vector<std::int16_t> ToPcm16() const;
    const std::vector<float>& samples() const { return samples_; }

private:
    void Mix(double start, const std::vector<float>& part);
    std::vector<float> RenderTone(std::size_t frames, double duration, const ToneSpec& spec) const;

    std::vector<float> samples_;
    bool loops_;
};

double MidiToHz(int note);
// The nearest frequency with a whole number of cycles in `seconds`.
double SeamlessHz(double hz, double seconds);

}  // namespace soundgen
