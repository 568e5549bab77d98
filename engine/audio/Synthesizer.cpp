/*
 * Renders a recipe into samples. Render sizes a silent clip from Length, AddLayer adds each layer
 * in as an oscillator or filtered noise shaped by the envelope, and a last pass scales the sum to
 * the recipe's peak. Because of that scaling, layer volumes matter only relative to each other.
 */
#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// A small xorshift generator: white noise in -1..1, the same for the same seed.
class NoiseSource {
public:
    // Xorshift turns zero into zero for ever, so a zero seed is replaced.
    explicit NoiseSource(uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The top 24 bits, 0 to 16777215, divided by 2^23 give 0 to just under 2, hence -1 to just
        // under 1.
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    uint32_t state_;
};

// One period of a waveform at phase 0..1.
float Oscillator(SoundLayer::Wave wave, float phase) {
    switch (wave) {
        case SoundLayer::Wave::Sine: return std::sin(kTwoPi * phase);
        case SoundLayer::Wave::Square: return phase < 0.5f ? 1.0f : -1.0f;
        case SoundLayer::Wave::Triangle: return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
        case SoundLayer::Wave::Saw: return 2.0f * phase - 1.0f;
        case SoundLayer::Wave::Noise: return 0.0f;
    }
    return 0.0f;
}

// Level of the layer `t` seconds into it: attack ramp, exponential decay, release ramp.
float Envelope(const SoundLayer& layer, float t) {
    // The attack and release factors multiply, so in a layer shorter than the two together they
    // overlap and the level never reaches 1.
    float level = 1.0f;
    if (layer.attack > 0.0f && t < layer.attack) level *= t / layer.attack;
    if (layer.decay > 0.0f) level *= std::exp(-t / layer.decay);
    const float left = layer.length - t;
    if (layer.release > 0.0f && left < layer.release) level *= std::max(0.0f, left / layer.release);
    return level;
}

// Pitch `progress` (0..1) of the way through a glide; exponential, as the ear hears pitch.
float GlideHz(const SoundLayer& layer, float progress) {
    // Halfway from 200 to 800 Hz this gives 200 * 4^0.5 = 400 Hz, an octave from each end.
    return layer.fromHz * std::pow(layer.toHz / layer.fromHz, progress);
}

void AddLayer(const SoundLayer& layer, uint32_t seed, int sampleRate, std::vector<float>& out) {
    const auto first = static_cast<size_t>(std::lround(layer.at * static_cast<float>(sampleRate)));
    const auto count = static_cast<size_t>(std::lround(layer.length * static_cast<float>(sampleRate)));
    const float dt = 1.0f / static_cast<float>(sampleRate);
    NoiseSource noise(seed);
    float phase = 0.0f;
    float lowPassed = 0.0f;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) * dt;
        // Dividing by count - 1 brings the last sample to toHz. A layer of one sample stays at
        // fromHz, which avoids dividing by zero.
        const float hz = GlideHz(layer, count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f);
        float value = 0.0f;
        if (layer.wave == SoundLayer::Wave::Noise) {
            // One-pole low-pass: the cut-off sets how bright the hiss is.
            const float alpha = 1.0f - std::exp(-kTwoPi * hz * dt);
            lowPassed += alpha * (noise.Next() - lowPassed);
            value = lowPassed;
        } else {
            value = Oscillator(layer.wave, phase);
            // Adding up the phase step by step keeps the wave continuous while the pitch glides;
            // dropping whole periods keeps it in the range Oscillator expects.
            phase += hz * dt;
            phase -= std::floor(phase);
        }
        out[first + i] += value * layer.volume * Envelope(layer, t);
    }
}

}  // namespace

float Synthesizer::Length(const SoundRecipe& recipe) {
    if (recipe.seconds > 0.0f) return recipe.seconds;
    float end = 0.0f;
    for (const SoundLayer& layer : recipe.layers) end = std::max(end, layer.at + layer.length);
    return end;
}

AudioClip Synthesizer::Render(const SoundRecipe& recipe, int sampleRate) {
    AudioClip clip;
    clip.name = recipe.name;
    clip.sampleRate = sampleRate;
    clip.loop = recipe.loop;
    clip.samples.assign(static_cast<size_t>(std::lround(Length(recipe) * static_cast<float>(sampleRate))), 0.0f);
    uint32_t seed = 1;
    for (const SoundLayer& layer : recipe.layers) AddLayer(layer, seed++ * 2654435761u, sampleRate, clip.samples);
    const float peak = clip.Peak();
    // A silent clip, such as one whose layers all have volume 0, is left alone: scaling it would
    // turn its samples into NaN.
    if (peak > 0.0f) {
        const float gain = recipe.peak / peak;
        for (float& s : clip.samples) s = std::clamp(s * gain, -recipe.peak, recipe.peak);
    }
    return clip;
}

}  // namespace engine
