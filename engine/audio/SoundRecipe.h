#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// One voice of a synthesised sound: a waveform (or filtered noise) gliding from `fromHz` to
// `toHz` over its length, shaped by a linear attack, an optional exponential decay and a
// linear release at its end. Times are seconds from the start of the sound.
struct SoundLayer {
    enum class Wave { Sine, Square, Triangle, Saw, Noise };
    Wave wave = Wave::Sine;
    // Pitch at the start and the end (for noise: the low-pass cut-off).
    float fromHz = 440.0f;
    float toHz = 440.0f;
    float at = 0.0f;
    float length = 0.1f;
    float volume = 1.0f;
    float attack = 0.005f;
    float release = 0.02f;
    // Time constant of an exponential fade across the layer; 0 keeps the level.
    float decay = 0.0f;
};

// A sound made at start-up from layers, normalised so its loudest sample is `peak`.
struct SoundRecipe {
    std::string name;
    std::vector<SoundLayer> layers;
    float peak = 0.8f;
    // Length of the clip; 0 means the end of the last layer. A loop sets it to its bar length.
    float seconds = 0.0f;
    bool loop = false;
};

// Reads the "sounds" array of a recipe file's JSON:
//   {"sounds": [{"name": "coin", "peak": 0.7, "loop": false, "seconds": 0,
//                "layers": [{"wave": "triangle", "from": 988, "to": 988, "at": 0, "length": 0.08,
//                            "volume": 1, "attack": 0.002, "release": 0.02, "decay": 0}]}]}
// Notes may be given as "note": "C5" instead of from/to. Throws ContentError naming the
// file, the sound and the field for a bad value.
std::vector<SoundRecipe> ParseSoundRecipes(const nlohmann::json& file, const std::string& fileName);

}  // namespace engine
