#pragma once
// Every clip the game plays, by resource path, with the recipe that synthesises it.
#include <cstdint>
#include <vector>

#include "Synth.h"

namespace soundgen {

struct Recipe {
    const char* path;  // resource path under the asset root, without ".wav"
    Track (*render)();
};

// Effects first, then the music loops, then the chainsaw's own engine loop.
const std::vector<Recipe>& Recipes();

// The effects and loops (EffectRecipes.cpp, MusicRecipes.cpp).
Track SwitchClick();
Track ExitDoorOpens();
Track AxeSwing();
Track BladeHitsPerson();
Track TransformationScream();
Track TransformationEffect();
Track ExclamationAlert();
Track RiotShieldBreaks();
Track ShotgunFires();
Track ShotgunReloaded();
Track ChainsawHitsPerson();
Track ChainsawHitsShield();
Track ChainsawEngineLoop();
Track SurvivorCalmMusic();
Track SurvivorChasedMusic();
Track SurvivorEaseMusic();
Track KillerMusic();

// A RIFF/WAVE file of 16-bit mono samples.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& pcm, int sampleRate);

}  // namespace soundgen
