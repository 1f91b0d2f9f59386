// The music loops: a few bars each, written on a beat grid. Every note that rings past the
// last bar wraps round to the first, so each loop repeats without a seam.
#include <initializer_list>

#include "Recipes.h"

namespace soundgen {

namespace {
constexpr float kMusicPeak = 0.7f;  // music sits under the effects

struct Grid {
    double bpm;
    double Sec(double beats) const { return beats * 60.0 / bpm; }
};

Track Finish(Track t) {
    t.Normalise(kMusicPeak);
    return t;
}

void Kick(Track& t, double at, float gain) {
    t.Tone(at, 0.3, {.wave = Wave::Sine, .freq = 130, .freqEnd = 42, .env = {0.001, 0.08, 0.05}, .gain = gain});
}

void Snare(Track& t, double at, float gain, std::uint32_t seed) {
    t.Noise(at, 0.18, {.seed = seed, .highpass = 1200, .env = {0.001, 0.045, 0.03}, .gain = gain});
    t.Tone(at, 0.1, {.wave = Wave::Triangle, .freq = 190, .freqEnd = 150, .env = {0.001, 0.03, 0.02}, .gain = gain * 0.6f});
}

void Hat(Track& t, double at, float gain, std::uint32_t seed) {
    t.Noise(at, 0.05, {.seed = seed, .highpass = 6000, .env = {0.0005, 0.012, 0.01}, .gain = gain});
}

// A soft chord: detuned saw pairs through a dark low-pass, swelling in.
void Pad(Track& t, double at, double duration, std::initializer_list<int> notes, float gain) {
    for (int note : notes)
        for (double detune : {0.997, 1.003})
            t.Tone(at, duration, {.wave = Wave::Saw, .freq = MidiToHz(note) * detune, .lowpass = 900,
                                  .env = {0.35, 0, 0.4}, .gain = gain});
}

void Bass(Track& t, double at, double duration, int note, Wave wave, float gain) {
    t.Tone(at, duration, {.wave = wave, .freq = MidiToHz(note), .lowpass = 700,
                          .env = {0.005, duration * 0.8, 0.03}, .gain = gain});
}

// A tolling bell: inharmonic sine partials that fade at different rates.
void Bell(Track& t, double at, int note, float gain) {
    const double f = MidiToHz(note);
    const struct { double ratio, decay; float level; } partials[] = {
        {1.0, 0.9, 1.0f}, {2.76, 0.5, 0.5f}, {5.4, 0.25, 0.3f}, {8.93, 0.12, 0.15f}};
    for (const auto& p : partials)
        t.Tone(at, 2.0, {.wave = Wave::Sine, .freq = f * p.ratio, .env = {0.002, p.decay, 0.1}, .gain = gain * p.level});
}

// Chord tones of a bar, for arpeggios: root, third, fifth and the octave above the root.
struct Chord {
    int root, third, fifth;
    int Tone(int i) const {
        const int tones[] = {root, third, fifth, root + 12};
        return tones[i % 4];
    }
};
}  // namespace

Track SurvivorCalmMusic() {
    // A minor: Am F C G, light and sneaking. 4 bars of 4 beats at 120 bpm.
    const Grid g{120};
    Track t(g.Sec(16), true);
    const Chord bars[] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
    const int arpeggio[] = {0, 1, 2, 3, 2, 1, 2, 1};
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& c = bars[bar];
        const double start = g.Sec(4 * bar);
        Pad(t, start, g.Sec(4.5), {c.root, c.third, c.fifth}, 0.05f);
        Bass(t, start, g.Sec(2), c.root - 24, Wave::Triangle, 0.5f);
        Bass(t, start + g.Sec(2), g.Sec(2), c.root - 12, Wave::Triangle, 0.35f);
        for (int step = 0; step < 8; ++step) {
            const double at = start + g.Sec(0.5 * step);
            t.Pluck(at, g.Sec(1), MidiToHz(c.Tone(arpeggio[step]) + 12), 0.22f, 0.996,
                    std::uint32_t(1000 + 8 * bar + step));
            if (step % 2 == 1) Hat(t, at, 0.12f, std::uint32_t(2000 + 8 * bar + step));
        }
    }
    return Finish(std::move(t));
}

Track SurvivorChasedMusic() {
    // D minor: Dm Bb Gm A, driving. 4 bars at 150 bpm with eighth-note bass and a stab.
    const Grid g{150};
    Track t(g.Sec(16), true);
    const Chord bars[] = {{50, 53, 57}, {46, 50, 53}, {43, 46, 50}, {45, 49, 52}};
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& c = bars[bar];
        const double start = g.Sec(4 * bar);
        for (int step = 0; step < 8; ++step)
            Bass(t, start + g.Sec(0.5 * step), g.Sec(0.45), c.root - 12 + (step % 4 == 3 ? 12 : 0),
                 Wave::Square, 0.22f);
        for (int beat = 0; beat < 4; ++beat) {
            Kick(t, start + g.Sec(beat), 0.8f);
            if (beat % 2 == 1) Snare(t, start + g.Sec(beat), 0.5f, std::uint32_t(3000 + 4 * bar + beat));
        }
        for (int sixteenth = 0; sixteenth < 16; ++sixteenth)
            Hat(t, start + g.Sec(0.25 * sixteenth), sixteenth % 2 ? 0.08f : 0.15f,
                std::uint32_t(4000 + 16 * bar + sixteenth));
        // The stab: chord tones high up on the off-beats of beats 1 and 3.
        for (double beat : {0.5, 2.5})
            for (int note : {c.root + 12, c.third + 12, c.fifth + 12})
                t.Tone(start + g.Sec(beat), g.Sec(0.4), {.wave = Wave::Square, .freq = MidiToHz(note), .lowpass = 2500,
                                                         .env = {0.003, 0.08, 0.03}, .gain = 0.06f});
    }
    return Finish(std::move(t));
}

Track SurvivorEaseMusic() {
    // The chase easing off: F to E major, 2 bars at 120 bpm, a falling pluck line.
    const Grid g{120};
    Track t(g.Sec(8), true);
    Pad(t, 0, g.Sec(4.5), {53, 57, 60}, 0.05f);
    Pad(t, g.Sec(4), g.Sec(4.5), {52, 56, 59}, 0.05f);
    Bass(t, 0, g.Sec(4), 41, Wave::Triangle, 0.45f);
    Bass(t, g.Sec(4), g.Sec(4), 40, Wave::Triangle, 0.45f);
    const int line[] = {84, 81, 77, 72, 83, 80, 76, 71};
    for (int i = 0; i < 8; ++i) t.Pluck(g.Sec(i), g.Sec(1.5), MidiToHz(line[i]), 0.2f, 0.997, std::uint32_t(5000 + i));
    return Finish(std::move(t));
}

Track KillerMusic() {
    // E with a tritone drone, a heartbeat kick and a tolling bell. 4 bars at 112 bpm.
    const Grid g{112};
    Track t(g.Sec(16), true);
    for (int note : {28, 34})
        t.Drone({.wave = Wave::Saw, .freq = MidiToHz(note), .vibratoHz = g.bpm / 60.0 / 4, .vibratoDepth = 0.003,
                 .lowpass = 300, .env = {}, .gain = 0.18f});
    const int creep[] = {64, 63, 62, 61};
    for (int bar = 0; bar < 4; ++bar) {
        const double start = g.Sec(4 * bar);
        for (int beat = 0; beat < 4; beat += 2) {
            Kick(t, start + g.Sec(beat), 0.9f);
            Kick(t, start + g.Sec(beat + 0.4), 0.6f);
        }
        Bell(t, start, bar % 2 ? 70 : 64, 0.25f);
        for (int step = 0; step < 4; ++step)
            t.Pluck(start + g.Sec(1 + 0.75 * step), g.Sec(1), MidiToHz(creep[bar] - 3 * step), 0.18f, 0.994,
                    std::uint32_t(6000 + 4 * bar + step));
    }
    return Finish(std::move(t));
}

}  // namespace soundgen
