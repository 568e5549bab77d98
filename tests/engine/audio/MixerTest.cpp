#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

std::shared_ptr<const engine::AudioClip> Clip(std::vector<float> samples, bool loop = false) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->samples = std::move(samples);
    clip->loop = loop;
    return clip;
}

std::vector<float> Mix(engine::Mixer& mixer, int frames) {
    // The 99 filler makes a frame that Mix leaves unwritten, or adds to without clearing, show up
    // in the comparison.
    std::vector<float> out(static_cast<size_t>(frames), 99.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

constexpr int kRate = 44100;

// `seconds` of a sine at `hertz` peaking at `peak`, as the synthesiser's clips are normalised.
std::vector<float> Sine(float hertz, float peak, float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = peak * std::sin(2.0f * std::numbers::pi_v<float> * hertz * static_cast<float>(i) / kRate);
    }
    return samples;
}

// Mixes `seconds` in the device's blocks of 1024 samples.
std::vector<float> MixSeconds(engine::Mixer& mixer, float seconds) {
    std::vector<float> all;
    for (int left = static_cast<int>(seconds * kRate); left > 0; left -= 1024) {
        const std::vector<float> block = Mix(mixer, std::min(left, 1024));
        all.insert(all.end(), block.begin(), block.end());
    }
    return all;
}

float Largest(const std::vector<float>& samples) {
    float largest = 0.0f;
    for (const float s : samples) largest = std::max(largest, std::abs(s));
    return largest;
}

// The share of samples within 1 % of full scale: a clamped sum of many loud voices sits at
// the edge for a large part of the time, a limited one only touches near it at its peaks.
float ShareAtTheEdge(const std::vector<float>& samples) {
    const auto atTheEdge = std::count_if(samples.begin(), samples.end(), [](float s) { return std::abs(s) >= 0.94f; });
    return static_cast<float>(atTheEdge) / static_cast<float>(std::max<size_t>(samples.size(), 1));
}

TEST(Mixer, OneShotsPlayOnceAndLoopsGoRound) {
    engine::Mixer mixer;
    const int once = mixer.Play(Clip({0.5f, 0.5f}));
    const int loop = mixer.Play(Clip({0.1f, 0.2f}, true), 0.5f);
    // The loop plays at half gain: 0.5 + 0.1 * 0.5 = 0.55, then 0.5 + 0.2 * 0.5 = 0.6. After that
    // the one-shot is over and the loop repeats alone.
    EXPECT_EQ(Mix(mixer, 5), (std::vector<float>{0.55f, 0.6f, 0.05f, 0.1f, 0.05f}));
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(loop));
    mixer.Stop(loop);
    EXPECT_EQ(Mix(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
}

TEST(Mixer, MutingSilencesWithoutStoppingAndTheSumStaysInRange) {
    engine::Mixer mixer;
    const int loop = mixer.Play(Clip({0.9f, -0.9f}, true));
    mixer.Play(Clip({0.9f, -0.9f}));
    const std::vector<float> loud = Mix(mixer, 2);  // 1.8 turned down below full scale
    EXPECT_GT(loud[0], engine::Limiter::kKnee);
    EXPECT_LT(loud[0], 1.0f);
    EXPECT_FLOAT_EQ(loud[1], -loud[0]);
    mixer.SetMasterGain(0.0f);
    EXPECT_EQ(Mix(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
    mixer.SetMasterGain(1.0f);
    EXPECT_TRUE(mixer.IsPlaying(loop));
    const float again = Mix(mixer, 1)[0];  // the loop is heard again, under the limiter still
    EXPECT_GT(again, 0.4f);
    EXPECT_LE(again, 0.9f);
}

TEST(Mixer, AFullMixerDropsItsOldestOneShotNotTheLoop) {
    engine::Mixer mixer;
    const int loop = mixer.Play(Clip({0.0f, 0.0f}, true));
    const int first = mixer.Play(Clip(std::vector<float>(100, 0.0f)));
    // Counting starts at 2 because the loop and the first one-shot already hold two voices.
    for (int i = 2; i < engine::Mixer::kMaxVoices; ++i) mixer.Play(Clip(std::vector<float>(100, 0.0f)));
    EXPECT_EQ(mixer.PlayingCount(), engine::Mixer::kMaxVoices);
    const int newest = mixer.Play(Clip(std::vector<float>(100, 0.0f)));
    EXPECT_EQ(mixer.PlayingCount(), engine::Mixer::kMaxVoices);
    EXPECT_TRUE(mixer.IsPlaying(loop));
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(newest));
    EXPECT_EQ(mixer.Play(Clip({})), 0);  // nothing to play
}

// Every voice busy with a loud effect, all starting together: the sum (16.8 at its peaks)
// never reaches full scale, and it is turned down as a whole instead of being flattened at
// the edge as a clamp would (only each new loudest peak is rounded off, as the limiter
// cannot look ahead).
TEST(Mixer, ManyLoudVoicesAtOnceStayBelowFullScaleUnclipped) {
    engine::Mixer mixer;
    for (int i = 0; i < engine::Mixer::kMaxVoices; ++i) {
        mixer.Play(Clip(Sine(220.0f + 37.0f * static_cast<float>(i), 0.7f, 0.5f)));
    }
    const std::vector<float> out = MixSeconds(mixer, 0.5f);
    EXPECT_LT(Largest(out), 1.0f);
    EXPECT_LE(Largest(out), engine::Limiter::kCeiling + 1e-6f);
    EXPECT_GT(Largest(out), engine::Limiter::kKnee) << "turned down, not silenced";
    EXPECT_LT(ShareAtTheEdge(out), 0.02f) << ShareAtTheEdge(out);
    EXPECT_EQ(mixer.PlayingCount(), 0);
}

// One voice alone is what the player hears of a tap or the menu loop: left as it is, and
// an effect at the loudest level the sounds use is changed by at most a percent of full scale.
TEST(Mixer, SingleVoicesPassNearlyUnchanged) {
    const struct {
        float peak;
        float tolerance;
    } cases[] = {{0.25f, 1e-6f}, {0.5f, 1e-6f}, {0.6f, 1e-6f}, {0.75f, 0.01f}};
    for (const auto& c : cases) {
        engine::Mixer mixer;
        const std::vector<float> clip = Sine(660.0f, c.peak, 0.2f);
        mixer.Play(Clip(clip));
        const std::vector<float> out = MixSeconds(mixer, 0.2f);
        ASSERT_EQ(out.size(), clip.size());
        float worst = 0.0f;
        for (size_t i = 0; i < out.size(); ++i) worst = std::max(worst, std::abs(out[i] - clip[i]));
        EXPECT_LE(worst, c.tolerance) << "peak " << c.peak;
    }
}

// After a loud passage the limiter lets go: a quiet voice a second later is untouched.
TEST(Mixer, TheLimiterLetsGoAfterALoudPassage) {
    engine::Mixer mixer;
    for (int i = 0; i < 8; ++i) mixer.Play(Clip(Sine(300.0f, 0.7f, 0.1f)));
    MixSeconds(mixer, 0.1f);
    MixSeconds(mixer, 1.0f);
    const std::vector<float> clip = Sine(500.0f, 0.3f, 0.1f);
    mixer.Play(Clip(clip));
    const std::vector<float> out = MixSeconds(mixer, 0.1f);
    for (size_t i = 0; i < out.size(); i += 97) EXPECT_NEAR(out[i], clip[i], 1e-4f) << "sample " << i;
}

}  // namespace
