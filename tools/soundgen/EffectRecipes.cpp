// The short effects: each a few layered tones and noises, normalised to the same peak.
#include "Recipes.h"

namespace soundgen {

namespace {
constexpr float kEffectPeak = 0.89f;  // about -1 dBFS

Track Finish(Track t) {
    t.Normalise(kEffectPeak);
    return t;
}

// A sharp mechanical tick: a bright noise spike over a short resonant ping.
void Click(Track& t, double at, double pingHz, float gain, std::uint32_t seed) {
    t.Noise(at, 0.012, {.seed = seed, .highpass = 2500, .env = {0.0005, 0.003, 0.002}, .gain = gain});
    t.Tone(at, 0.05, {.wave = Wave::Sine, .freq = pingHz, .freqEnd = pingHz * 0.8,
                      .env = {0.0005, 0.012, 0.005}, .gain = gain * 0.6f});
}

// A heavy low blow: a falling sine under a dull noise burst.
void Thud(Track& t, double at, float gain, std::uint32_t seed) {
    t.Tone(at, 0.25, {.wave = Wave::Sine, .freq = 140, .freqEnd = 45, .env = {0.002, 0.07, 0.03}, .gain = gain});
    t.Noise(at, 0.12, {.seed = seed, .lowpass = 900, .env = {0.001, 0.03, 0.02}, .gain = gain * 0.8f});
}

// The chainsaw's two-stroke snarl: a buzzy saw whose pitch follows `revFrom` to `revTo`.
void ChainsawBuzz(Track& t, double at, double duration, double revFrom, double revTo, float gain) {
    t.Tone(at, duration, {.wave = Wave::Saw, .freq = revFrom, .freqEnd = revTo, .vibratoHz = 31,
                          .vibratoDepth = 0.06, .lowpass = 2200, .env = {0.01, 0, 0.05}, .gain = gain});
    t.Tone(at, duration, {.wave = Wave::Square, .freq = revFrom * 0.5, .freqEnd = revTo * 0.5,
                          .lowpass = 600, .env = {0.01, 0, 0.05}, .gain = gain * 0.5f});
    t.Noise(at, duration, {.seed = 77, .bandHz = revFrom * 8, .bandEndHz = revTo * 8, .q = 2,
                           .env = {0.01, 0, 0.05}, .gain = gain * 0.7f});
}
}  // namespace

Track SwitchClick() {
    Track t(0.16, false);
    Click(t, 0.0, 1900, 0.9f, 11);
    Click(t, 0.055, 1200, 0.6f, 12);
    return Finish(std::move(t));
}

Track ExitDoorOpens() {
    Track t(1.8, false);
    // Heavy bolts, the rumble of the door sliding, its hinge groaning, and a chime: the way out.
    Click(t, 0.0, 700, 0.8f, 21);
    Click(t, 0.08, 500, 0.7f, 22);
    t.Noise(0.1, 1.1, {.seed = 23, .lowpass = 220, .env = {0.25, 0, 0.35}, .gain = 1.4f});
    t.Tone(0.15, 0.9, {.wave = Wave::Saw, .freq = 180, .freqEnd = 260, .vibratoHz = 9,
                       .vibratoDepth = 0.04, .lowpass = 900, .env = {0.1, 0, 0.3}, .gain = 0.12f});
    Thud(t, 1.15, 0.5f, 24);
    const double chime[] = {MidiToHz(72), MidiToHz(76), MidiToHz(79), MidiToHz(84)};
    for (int i = 0; i < 4; ++i)
        t.Tone(1.1 + 0.08 * i, 0.55 - 0.05 * i,
               {.wave = Wave::Sine, .freq = chime[i], .env = {0.003, 0.18, 0.05}, .gain = 0.22f});
    return Finish(std::move(t));
}

Track AxeSwing() {
    Track t(0.38, false);
    // Air torn by the blade: band-passed noise sweeping up through the swing and down again.
    t.Noise(0.0, 0.2, {.seed = 31, .bandHz = 400, .bandEndHz = 2600, .q = 2.5, .env = {0.15, 0, 0.03}, .gain = 1.0f});
    t.Noise(0.18, 0.2, {.seed = 32, .bandHz = 2600, .bandEndHz = 500, .q = 2.5, .env = {0.005, 0.06, 0.05}, .gain = 1.0f});
    return Finish(std::move(t));
}

Track BladeHitsPerson() {
    Track t(0.4, false);
    Thud(t, 0.0, 1.0f, 41);
    // The wet edge of the hit.
    t.Noise(0.01, 0.22, {.seed = 42, .bandHz = 1400, .bandEndHz = 500, .q = 3, .env = {0.002, 0.05, 0.04}, .gain = 0.8f});
    return Finish(std::move(t));
}

Track TransformationScream() {
    Track t(1.3, false);
    // A growl that rises into a roar: two detuned saws, a throaty band of noise.
    const Envelope roar{0.15, 0, 0.35};
    t.Tone(0.0, 1.3, {.wave = Wave::Saw, .freq = 110, .freqEnd = 190, .vibratoHz = 7, .vibratoDepth = 0.05,
                      .lowpass = 1500, .env = roar, .gain = 0.45f});
    t.Tone(0.0, 1.3, {.wave = Wave::Saw, .freq = 113, .freqEnd = 196, .vibratoHz = 5.5, .vibratoDepth = 0.04,
                      .lowpass = 1200, .env = roar, .gain = 0.4f});
    t.Noise(0.0, 1.3, {.seed = 51, .bandHz = 600, .bandEndHz = 1100, .q = 1.5, .env = roar, .gain = 0.9f});
    return Finish(std::move(t));
}

Track TransformationEffect() {
    Track t(1.1, false);
    // A shimmering riser that lands on a boom.
    for (int i = 0; i < 3; ++i)
        t.Tone(0.0, 0.8, {.wave = Wave::Triangle, .freq = 220 * (1 + 0.01 * i), .freqEnd = 1760 * (1 + 0.01 * i),
                          .vibratoHz = 12, .vibratoDepth = 0.02, .env = {0.6, 0, 0.05}, .gain = 0.2f});
    t.Noise(0.0, 0.8, {.seed = 61, .bandHz = 800, .bandEndHz = 6000, .q = 4, .env = {0.7, 0, 0.05}, .gain = 0.5f});
    t.Tone(0.78, 0.32, {.wave = Wave::Sine, .freq = 90, .freqEnd = 35, .env = {0.002, 0.12, 0.05}, .gain = 1.0f});
    t.Noise(0.78, 0.3, {.seed = 62, .lowpass = 500, .env = {0.002, 0.08, 0.05}, .gain = 0.8f});
    return Finish(std::move(t));
}

Track ExclamationAlert() {
    Track t(0.34, false);
    // Two rising pips: "!".
    t.Tone(0.0, 0.12, {.wave = Wave::Square, .freq = MidiToHz(81), .lowpass = 3000, .env = {0.002, 0.05, 0.02}, .gain = 0.5f});
    t.Tone(0.11, 0.23, {.wave = Wave::Square, .freq = MidiToHz(88), .lowpass = 3000, .env = {0.002, 0.08, 0.04}, .gain = 0.5f});
    return Finish(std::move(t));
}

Track RiotShieldBreaks() {
    Track t(0.7, false);
    // A hard crack, then shards: short bright inharmonic pings scattered over the fall.
    t.Noise(0.0, 0.35, {.seed = 81, .highpass = 1800, .env = {0.001, 0.07, 0.05}, .gain = 1.0f});
    Thud(t, 0.0, 0.5f, 82);
    Noise32 scatter(83);
    for (int i = 0; i < 14; ++i) {
        const double at = 0.02 + 0.045 * i + 0.02 * scatter.Next();
        const double hz = 2400 + 1600 * scatter.Next();
        t.Tone(at > 0 ? at : 0, 0.12, {.wave = Wave::Sine, .freq = hz, .freqEnd = hz * 1.02,
                                        .env = {0.001, 0.025, 0.02}, .gain = 0.25f * float(1 - i / 16.0)});
    }
    return Finish(std::move(t));
}

Track ShotgunFires() {
    Track t(0.6, false);
    t.Noise(0.0, 0.45, {.seed = 91, .lowpass = 3500, .env = {0.0005, 0.06, 0.1}, .gain = 1.0f});
    t.Tone(0.0, 0.4, {.wave = Wave::Sine, .freq = 120, .freqEnd = 38, .env = {0.001, 0.09, 0.08}, .gain = 1.0f});
    // The echo off the walls.
    t.Noise(0.09, 0.45, {.seed = 92, .lowpass = 900, .env = {0.01, 0.12, 0.15}, .gain = 0.35f});
    return Finish(std::move(t));
}

Track ShotgunReloaded() {
    Track t(0.45, false);
    // The pump slides back (click, slide) and forward (slide, clack).
    Click(t, 0.0, 1500, 0.7f, 101);
    t.Noise(0.01, 0.1, {.seed = 102, .bandHz = 1800, .bandEndHz = 900, .q = 3, .env = {0.01, 0, 0.02}, .gain = 0.4f});
    t.Noise(0.2, 0.09, {.seed = 103, .bandHz = 900, .bandEndHz = 1800, .q = 3, .env = {0.01, 0, 0.02}, .gain = 0.4f});
    Click(t, 0.28, 1100, 1.0f, 104);
    return Finish(std::move(t));
}

Track ChainsawHitsPerson() {
    Track t(0.85, false);
    ChainsawBuzz(t, 0.0, 0.85, 95, 140, 0.5f);
    Thud(t, 0.05, 0.9f, 111);
    t.Noise(0.06, 0.5, {.seed = 112, .bandHz = 900, .bandEndHz = 400, .q = 2, .env = {0.01, 0.2, 0.1}, .gain = 0.6f});
    return Finish(std::move(t));
}

Track ChainsawHitsShield() {
    Track t(0.85, false);
    ChainsawBuzz(t, 0.0, 0.85, 100, 150, 0.45f);
    // Metal on teeth: a screech of inharmonic partials.
    const double partials[] = {1870, 2990, 4130};
    for (double hz : partials)
        t.Tone(0.04, 0.7, {.wave = Wave::Sine, .freq = hz, .freqEnd = hz * 0.96, .vibratoHz = 23,
                           .vibratoDepth = 0.01, .env = {0.01, 0.25, 0.1}, .gain = 0.16f});
    t.Noise(0.04, 0.35, {.seed = 121, .highpass = 2500, .env = {0.001, 0.08, 0.05}, .gain = 0.5f});
    return Finish(std::move(t));
}

Track ChainsawEngineLoop() {
    // One second of the engine at idle: a two-stroke saw with a 32 Hz flutter.
    Track t(1.0, true);
    t.Drone({.wave = Wave::Saw, .freq = 64, .vibratoHz = 32, .vibratoDepth = 0.05, .lowpass = 1400, .env = {}, .gain = 0.5f});
    t.Drone({.wave = Wave::Square, .freq = 32, .lowpass = 400, .env = {}, .gain = 0.3f});
    return Finish(std::move(t));
}

}  // namespace soundgen
