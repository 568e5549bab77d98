#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {

// Makes sounds from recipes: each layer is rendered and added in, then the whole clip is
// scaled so its loudest sample is exactly the recipe's peak (never above 1: no clipping).
// Noise comes from a generator of its own seeded per layer, so a recipe always gives the same
// clip and the game's random sequence is left untouched.
class Synthesizer {
public:
    static constexpr int kSampleRate = 44100;

    // The clip of `recipe` at `sampleRate` samples per second.
    static AudioClip Render(const SoundRecipe& recipe, int sampleRate = kSampleRate);
    // Seconds the recipe lasts: `seconds` when set, else the end of its last layer.
    static float Length(const SoundRecipe& recipe);
};

}  // namespace engine
