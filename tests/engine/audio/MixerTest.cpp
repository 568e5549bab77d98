/*
 * Drives engine::Mixer with tiny hand-written clips and compares the mixed samples with sums
 * worked out by hand. Clip builds the input, Mix pulls a number of frames, and the ids returned by
 * Play are then used to ask which voices are left.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(Mix(mixer, 2), (std::vector<float>{1.0f, -1.0f}));  // 1.8 held at the edge
    mixer.SetMasterGain(0.0f);
    EXPECT_EQ(Mix(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
    mixer.SetMasterGain(1.0f);
    EXPECT_TRUE(mixer.IsPlaying(loop));
    EXPECT_EQ(Mix(mixer, 1), (std::vector<float>{0.9f}));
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

}  // namespace
