/*
 * Checks the sound synthesizer by rendering recipes and measuring the samples that come out.
 * Recipes start as JSON, written inline in a test or read from the shipped content, pass through
 * ParseSoundRecipes, and then Synthesizer::Render turns one recipe into a clip. The tests measure
 * a clip's length, peak, zero crossings and last sample, so no reference audio has to be stored.
 * The last test feeds the parser recipes that it must refuse.
 */
#include "engine/audio/Synthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/ContentError.h"

namespace {

using engine::SoundRecipe;
using engine::Synthesizer;

// The last two arguments of json::parse turn exceptions on and let comments be skipped. The name
// "sounds.json" reaches the error messages, where BadRecipesNameTheSoundAndField looks for it.
std::vector<SoundRecipe> Parse(const std::string& text) {
    return engine::ParseSoundRecipes(nlohmann::json::parse(text, nullptr, true, true), "sounds.json");
}

// Without CHIBI_CONTENT_DIR the path is relative to the working directory. If the file can't be
// opened the text stays empty and json::parse throws, so the test fails instead of running on an
// empty list.
std::vector<SoundRecipe> ShippedRecipes() {
    const char* dir = std::getenv("CHIBI_CONTENT_DIR");
    const std::string path = std::string(dir ? dir : "content") + "/audio/sounds.json";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return engine::ParseSoundRecipes(nlohmann::json::parse(text.str(), nullptr, true, true), path);
}

// Zero crossings per second of a clip's first `seconds`: about twice the pitch of a tone.
float CrossingsPerSecond(const engine::AudioClip& clip, float from, float seconds) {
    // Times become sample indexes: at 44100 samples per second, 0.9 s is about index 39690 and 0.1
    // s about 4410 samples. The samples are indexed unchecked, so the window must lie inside the
    // clip.
    const auto first = static_cast<size_t>(from * static_cast<float>(clip.sampleRate));
    const auto count = static_cast<size_t>(seconds * static_cast<float>(clip.sampleRate));
    int crossings = 0;
    for (size_t i = first + 1; i < first + count; ++i) {
        // Zero counts as positive, so a wave that passes through an exact zero is counted once:
        // -0.2, 0, 0.3 gives one crossing, not two.
        if ((clip.samples[i - 1] < 0.0f) != (clip.samples[i] < 0.0f)) ++crossings;
    }
    return static_cast<float>(crossings) / seconds;
}

TEST(Synthesizer, EveryShippedSoundHasItsLengthAndPeakAndNeverClips) {
    const std::vector<SoundRecipe> recipes = ShippedRecipes();
    // The loop below walks this list and not the file, so a new sound is only checked here once
    // its name is added.
    const char* needed[] = {"tap",        "gate_gain",  "gate_loss",     "runner_lost", "coin", "fight",
                            "wall_break", "super_jump", "card_grade_up", "win",         "lose", "menu_loop"};
    for (const char* name : needed) {
        const auto it =
            std::find_if(recipes.begin(), recipes.end(), [&](const SoundRecipe& r) { return r.name == name; });
        // Stops the test before a missing sound's end iterator is dereferenced.
        ASSERT_NE(it, recipes.end()) << name;
        const engine::AudioClip clip = Synthesizer::Render(*it);
        // The length is rounded to the nearest sample, so truncating in the renderer could leave
        // the clip one sample short.
        EXPECT_EQ(clip.samples.size(), static_cast<size_t>(std::lround(Synthesizer::Length(*it) * 44100.0f))) << name;
        EXPECT_GT(clip.Seconds(), 0.03f) << name;
        EXPECT_LT(clip.Seconds(), it->loop ? 8.0f : 1.2f) << name;  // effects stay short
        EXPECT_NEAR(clip.Peak(), it->peak, 1e-5f) << name;
        EXPECT_LE(clip.Peak(), 1.0f) << name;
        // Each sample is tested because a NaN compares false with everything and could go
        // unnoticed in a search for the peak.
        for (float s : clip.samples) ASSERT_TRUE(std::isfinite(s)) << name;
        // Effects fade out: the last millisecond is near silence, so nothing clicks at the end.
        if (!it->loop) {
            EXPECT_LT(std::fabs(clip.samples.back()), 0.05f) << name;
        }
    }
    const auto loop = std::find_if(recipes.begin(), recipes.end(), [](const SoundRecipe& r) { return r.loop; });
    ASSERT_NE(loop, recipes.end());
    EXPECT_EQ(loop->name, "menu_loop");
}

// The glide is judged by comparing the crossings in its first and last tenth of a second. A tone
// stuck at one pitch would give equal counts and fail the factor of five.
TEST(Synthesizer, GlidesRiseAndFallAndNotesHaveTheirPitch) {
    const auto recipes = Parse(R"({"sounds": [
      {"name": "up", "layers": [{"wave": "sine", "from": 200, "to": 2000, "length": 1, "attack": 0, "release": 0}]},
      {"name": "a4", "peak": 0.5, "layers": [{"wave": "square", "note": "A4", "length": 0.5}]}]})");
    const engine::AudioClip up = Synthesizer::Render(recipes[0]);
    EXPECT_LT(CrossingsPerSecond(up, 0.0f, 0.1f), CrossingsPerSecond(up, 0.9f, 0.1f) / 5.0f);
    const engine::AudioClip a4 = Synthesizer::Render(recipes[1]);
    // A4 is 440 Hz and each cycle crosses zero twice, hence 880. In 0.3 s one crossing more or
    // less shifts the result by about 3.3, so the tolerance allows roughly three miscounts.
    EXPECT_NEAR(CrossingsPerSecond(a4, 0.1f, 0.3f), 880.0f, 10.0f);
    EXPECT_NEAR(a4.Peak(), 0.5f, 1e-6f);
}

TEST(Synthesizer, LayersSumAndAreScaledBackUnderThePeak) {
    // Three full-level square waves in phase would reach 3.0 without the normalisation.
    const auto recipes = Parse(R"({"sounds": [{"name": "loud", "peak": 0.9, "layers": [
      {"wave": "square", "from": 300, "length": 0.2}, {"wave": "square", "from": 300, "length": 0.2},
      {"wave": "square", "from": 300, "length": 0.2}, {"wave": "noise", "from": 5000, "at": 0.3, "length": 0.1}]}]})");
    const engine::AudioClip clip = Synthesizer::Render(recipes[0]);
    // The clip lasts until its latest layer ends: the noise starts at 0.3 s and runs 0.1 s, giving
    // 0.4 s or 17640 samples.
    EXPECT_EQ(clip.samples.size(), static_cast<size_t>(std::lround(0.4f * 44100.0f)));
    EXPECT_NEAR(clip.Peak(), 0.9f, 1e-6f);
    float noisePeak = 0.0f;
    // The square waves stop at 0.2 s, so from 0.31 s on only the noise can be heard. It must still
    // be there after the whole clip was scaled down.
    for (size_t i = static_cast<size_t>(0.31f * 44100); i < clip.samples.size(); ++i)
        noisePeak = std::fmax(noisePeak, std::fabs(clip.samples[i]));
    EXPECT_GT(noisePeak, 0.0f);
    // The same recipe always makes the same clip.
    EXPECT_EQ(Synthesizer::Render(recipes[0]).samples, clip.samples);
}

// Each case pairs a recipe text with a part of the message it must cause. Loading has to stop at
// the bad field, because a default put in its place would hide the mistake from whoever wrote the
// file.
TEST(Synthesizer, BadRecipesNameTheSoundAndField) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"sounds": [{"name": "x", "layers": [{"wave": "organ"}]}]})", "sound \"x\": field \"wave\""},
        {R"({"sounds": [{"name": "x", "layers": [{"note": "H2"}]}]})", "field \"note\""},
        {R"({"sounds": [{"name": "x", "peak": 1.5, "layers": [{}]}]})", "field \"peak\""},
        {R"({"sounds": [{"name": "x", "layers": []}]})", "field \"layers\""},
        {R"({"sounds": [{"layers": [{}]}]})", "field \"name\""},
        {R"({"sounds": [{"name": "x", "layers": [{}]}, {"name": "x", "layers": [{}]}]})", "used by two sounds"},
        {R"({"sounds": [{"name": "x", "layers": [{"length": "long"}]}]})", "field \"length\""},
    };
    for (auto [text, message] : cases) {
        try {
            Parse(text);
            // Unlike FAIL, this doesn't leave the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const engine::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("sounds.json"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
