/*
 * Renders notes, noise and plucked strings as float samples and sums them into one track. Tone,
 * Noise and Pluck each fill a temporary part, shape it with an envelope and pass it to Mix, which
 * adds it at its start time and wraps or cuts it at the track's end. Drone goes the same way but
 * keeps only the second half of a double-length tone. Sums are not limited while mixing, so
 * Normalise belongs after the last part and before ToPcm16, which clips.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Rounds to the nearest sample, so 0.5 s is 11025 frames. Zero or negative times give 0, which
// makes a negative start begin at the first sample.
std::size_t Frames(double seconds) {
    return seconds <= 0 ? 0 : static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

float WaveAt(Wave wave, double phase) {  // phase in cycles, [0, 1)
    switch (wave) {
        case Wave::Sine: return float(std::sin(2 * kPi * phase));
        case Wave::Triangle: return float(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
        case Wave::Square: return phase < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw: return float(2 * phase - 1);
    }
    return 0;
}

// Exponential glide from a to b over t in [0, 1].
double Glide(double a, double b, double t) { return b > 0 ? a * std::pow(b / a, t) : a; }

// One-pole low-pass coefficient for a cut-off in Hz.
double OnePole(double hz) { return 1 - std::exp(-2 * kPi * hz / kSampleRate); }

// A state-variable filter in its trapezoidal form: stable at any cut-off below Nyquist.
class BandPass {
public:
    // Call once per sample, in order, because the two state values carry over to the next call. A
    // higher q lowers the damping term k and narrows the band; q must not be zero.
    float Step(float in, double hz, double q) {
        // The cap, 9922.5 Hz here, keeps the tangent's argument below pi/2, where it would blow
        // up.
        const double g = std::tan(kPi * std::min(hz, 0.45 * kSampleRate) / kSampleRate);
        const double k = 1 / q;
        const double a1 = 1 / (1 + g * (g + k));
        const double v3 = in - ic2_;
        const double v1 = a1 * ic1_ + g * a1 * v3;
        const double v2 = ic2_ + g * v1;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        return float(v1);
    }

private:
    double ic1_ = 0, ic2_ = 0;
};
}  // namespace

float Noise32::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly. Divided by 2^23 they span 0 to just under 2, and
    // subtracting 1 centres them.
    return float(state_ >> 8) / float(1 << 23) - 1.0f;
}

float Envelope::At(double t, double duration) const {
    if (t < 0 || t >= duration) return 0;
    double level = attack > 0 && t < attack ? t / attack : 1.0;
    // The fall is timed from the end of the attack: with attack 0.1 and decay 0.5, the level at t
    // = 0.6 is exp(-1), about 0.37. The release then multiplies this level, so the two fades
    // combine.
    if (decay > 0 && t >= attack) level = std::exp(-(t - attack) / decay);
    const double left = duration - t;
    if (release > 0 && left < release) level *= left / release;
    return float(level);
}

double MidiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// For example, 440.3 Hz over 2 s is 880.6 cycles, which rounds to 881 and gives 440.5 Hz. Anything
// under half a cycle per loop becomes 0.
double SeamlessHz(double hz, double seconds) { return std::round(hz * seconds) / seconds; }

Track::Track(double seconds, bool loops) : samples_(Frames(seconds), 0.0f), loops_(loops) {}

void Track::Mix(double start, const std::vector<float>& part) {
    const std::size_t n = samples_.size();
    if (n == 0) return;
    std::size_t at = Frames(start);
    for (float s : part) {
        if (at >= n) {
            // A one-shot track drops the rest of the part here. A looping one carries on from the
            // start, and a part longer than the loop wraps again and stacks on itself.
            if (!loops_) return;
            at -= n;
        }
        samples_[at++] += s;
    }
}

std::vector<float> Track::RenderTone(std::size_t frames, double duration, const ToneSpec& spec) const {
    std::vector<float> part(frames);
    double phase = 0, low = 0;
    // A coefficient of 1 makes the filter follow its input exactly, so no cut-off means no
    // filtering.
    const double lowCoeff = spec.lowpass > 0 ? OnePole(spec.lowpass) : 1;
    for (std::size_t i = 0; i < part.size(); ++i) {
        const double t = double(i) / kSampleRate;
        double f = Glide(spec.freq, spec.freqEnd, t / duration);
        if (spec.vibratoHz > 0) f *= 1 + spec.vibratoDepth * std::sin(2 * kPi * spec.vibratoHz * t);
        // Phase is accumulated step by step, so a changing frequency bends the pitch without a
        // jump in the wave. Taking off the whole cycles keeps it in the range WaveAt expects.
        phase += f / kSampleRate;
        phase -= std::floor(phase);
        low += lowCoeff * (WaveAt(spec.wave, phase) - low);
        part[i] = float(low) * spec.gain * spec.env.At(t, duration);
    }
    return part;
}

void Track::Tone(double start, double duration, const ToneSpec& spec) {
    Mix(start, RenderTone(Frames(duration), duration, spec));
}

void Track::Drone(ToneSpec spec) {
    const std::size_t n = samples_.size();
    const double loop = double(n) / kSampleRate;
    spec.freq = SeamlessHz(spec.freq, loop);
    // A sweep would end on a different pitch from the one it began on, and the loop point would be
    // heard.
    spec.freqEnd = 0;
    spec.vibratoHz = SeamlessHz(spec.vibratoHz, loop);
    spec.env = {0, 0, 0};
    // The first pass lets the low-pass settle from zero and is thrown away. The second starts in
    // the state that the loop's end leads back to.
    std::vector<float> twice = RenderTone(2 * n, 2 * loop, spec);
    Mix(0, std::vector<float>(twice.begin() + std::ptrdiff_t(n), twice.end()));
}

void Track::Noise(double start, double duration, const NoiseSpec& spec) {
    std::vector<float> part(Frames(duration));
    Noise32 rng(spec.seed);
    BandPass band;
    double low = 0, high = 0;
    const double lowCoeff = spec.lowpass > 0 ? OnePole(spec.lowpass) : 1;
    // The high-pass subtracts a slow average of the signal. A coefficient of 0 holds that average
    // at 0, so nothing is removed.
    const double highCoeff = spec.highpass > 0 ? OnePole(spec.highpass) : 0;
    for (std::size_t i = 0; i < part.size(); ++i) {
        const double t = double(i) / kSampleRate;
        double s = rng.Next();
        if (spec.bandHz > 0) s = band.Step(float(s), Glide(spec.bandHz, spec.bandEndHz, t / duration), spec.q);
        low += lowCoeff * (s - low);
        high += highCoeff * (low - high);
        part[i] = float(low - high) * spec.gain * spec.env.At(t, duration);
    }
    Mix(start, part);
}

void Track::Pluck(double start, double duration, double freq, float gain, double damping,
                  std::uint32_t seed) {
    std::vector<float> part(Frames(duration));
    // The line's length is the string's period: 440 Hz gives 22050 / 440, about 50 samples. At
    // least two are kept so that each sample has a different neighbour to average with.
    std::vector<float> line(std::max<std::size_t>(2, std::size_t(std::lround(kSampleRate / freq))));
    Noise32 rng(seed);
    for (float& s : line) s = rng.Next();
    const Envelope fade{0, 0, 0.02};
    std::size_t at = 0;
    for (std::size_t i = 0; i < part.size(); ++i) {
        const std::size_t next = (at + 1) % line.size();
        const float out = line[at];
        // Averaging neighbours wears away high frequencies first, as on a real string, and damping
        // below 1 shortens the ring further.
        line[at] = float(damping * 0.5 * (line[at] + line[next]));
        at = next;
        part[i] = out * gain * fade.At(double(i) / kSampleRate, duration);
    }
    Mix(start, part);
}

void Track::Normalise(float peak) {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
    // A silent or empty track has no peak to scale by, and dividing by it would fail.
    if (loudest <= 0) return;
    const float scale = peak / loudest;
    for (float& s : samples_) s *= scale;
}

std::vector<std::int16_t> Track::ToPcm16() const {
    std::vector<std::int16_t> pcm(samples_.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        const float s = std::clamp(samples_[i], -1.0f, 1.0f);
        pcm[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    return pcm;
}

}  // namespace soundgen
