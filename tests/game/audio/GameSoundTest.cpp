/*
 * Checks the game's sound from the player's side: the mute button and its saved choice, the menu
 * and run loops that follow their objects and the run, and the names that tie code to the shipped
 * sound bank. The tests read the result from engine::Audio and SaveStore, so they check which
 * sounds were asked for and not what is heard.
 */
#include "game/audio/GameSound.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/MenuMusic.h"
#include "game/audio/RunMusic.h"
#include "game/core/GameManager.h"
#include "game/ui/MuteButton.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using GameSoundTest = ui_testing::UiTest;

TEST_F(GameSoundTest, MuteButtonTogglesSavesAndAppliesTheChoiceOnTheNextScene) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    engine::Button& button = MakeButton("Mute", canvas, {0, 0}, {120, 60}, clicks);
    engine::Text& label = MakeRect("Label", button, {}).GetGameObject().AddComponent<engine::Text>();
    // The object is inactive while MuteButton is added, so its label is already set when
    // activation makes it write the first text. That text is expected at once, without a frame.
    button.GetGameObject().SetActive(false);
    auto& mute = button.GetGameObject().AddComponent<game::MuteButton>();
    mute.label = engine::Ref<engine::Text>(label);
    button.GetGameObject().SetActive(true);
    EXPECT_EQ(label.text, "SOUND ON");

    button.Click();
    EXPECT_TRUE(engine::Audio::IsMuted());
    EXPECT_EQ(label.text, "SOUND OFF");
    EXPECT_EQ(engine::SaveStore::LoadBool("soundMuted"), true);
    EXPECT_EQ(engine::Audio::Requests().back(), "tap");  // the button's own click sound

    engine::Audio::SetMuted(false);  // a fresh start: the saved choice is applied again
    game::ApplySavedSoundMute();
    EXPECT_TRUE(engine::Audio::IsMuted());
    // The second click starts from the restored muted state, so it shows that the button flips the
    // current state and saves false over the earlier true.
    button.Click();
    EXPECT_FALSE(engine::Audio::IsMuted());
    EXPECT_EQ(engine::SaveStore::LoadBool("soundMuted"), false);
}

// No frame runs between the steps: adding the component, hiding and showing must each start or
// stop the loop at once.
TEST_F(GameSoundTest, MenuMusicLoopsWhileItsObjectIsShown) {
    engine::GameObject& menu = engine::GameObject::Create("MainMenu");
    menu.AddComponent<game::MenuMusic>();
    EXPECT_TRUE(engine::Audio::IsLoopPlaying("menu_loop"));
    menu.SetActive(false);
    EXPECT_FALSE(engine::Audio::IsLoopPlaying("menu_loop"));
    menu.SetActive(true);
    EXPECT_TRUE(engine::Audio::IsLoopPlaying("menu_loop"));
}

// The run's music follows the run: on while it is on, off when it ends, when its object is
// hidden or goes away; muting leaves its place but silences it like everything else.
TEST_F(GameSoundTest, RunMusicLoopsWhileARunIsOn) {
    game::GameManager& manager = game::GameManager::Instance();
    engine::GameObject& holder = engine::GameObject::Create("Music");
    holder.AddComponent<game::RunMusic>();
    Frames(1);
    EXPECT_FALSE(engine::Audio::IsLoopPlaying("run_loop")) << "not before the run";
    manager.State = true;
    // RunMusic notices a change of State during a frame, so each change is followed by one before
    // the loop is checked.
    Frames(1);
    EXPECT_TRUE(engine::Audio::IsLoopPlaying("run_loop"));
    manager.State = false;
    Frames(1);
    EXPECT_FALSE(engine::Audio::IsLoopPlaying("run_loop")) << "the run ended";
    manager.State = true;
    Frames(1);
    // State stays true here, so hiding alone has to stop the loop, and it must do so without
    // waiting for a frame.
    holder.SetActive(false);
    EXPECT_FALSE(engine::Audio::IsLoopPlaying("run_loop")) << "hidden";
    holder.SetActive(true);
    Frames(1);
    EXPECT_TRUE(engine::Audio::IsLoopPlaying("run_loop"));
    engine::Destroy(holder);
    // The destroyed object is given a frame to go away before the loop is checked.
    Frames(1);
    EXPECT_FALSE(engine::Audio::IsLoopPlaying("run_loop")) << "destroyed";
}

TEST_F(GameSoundTest, EveryEffectHasItsOwnNameAndASoundInTheShippedBank) {
    // Without the variable the path is relative to the working directory, so the test must then
    // run from the folder that holds content.
    const char* dir = std::getenv("CHIBI_CONTENT_DIR");
    std::ifstream in(std::string(dir ? dir : "content") + "/audio/sounds.json");
    std::stringstream text;
    text << in.rdbuf();
    std::set<std::string> bank;
    // The last two arguments let the parser throw and accept comments in the file. A missing file
    // gives an empty text, which makes the parser throw, so the test fails here and not later with
    // an empty bank.
    for (const auto& recipe :
         engine::ParseSoundRecipes(nlohmann::json::parse(text.str(), nullptr, true, true), "sounds.json")) {
        bank.insert(recipe.name);
    }
    std::set<std::string> names;
    // Walks the enum by value from 0 through Lose, so Lose has to stay the last effect and the
    // values must have no gaps for the walk to cover all of them.
    for (int i = 0; i <= static_cast<int>(game::GameSound::Lose); ++i) {
        const std::string name = game::SoundName(static_cast<game::GameSound>(i));
        names.insert(name);
        EXPECT_TRUE(bank.contains(name)) << name;
    }
    // The set drops duplicates: two effects sharing a name would leave it one short of Lose + 1.
    EXPECT_EQ(names.size(), static_cast<size_t>(game::GameSound::Lose) + 1);
    engine::GameObject& menu = engine::GameObject::Create("Menu");
    // These names are plain fields and not part of the enum, so the defaults of fresh components
    // are checked against the bank separately.
    EXPECT_TRUE(bank.contains(menu.AddComponent<game::MenuMusic>().loop));
    EXPECT_TRUE(bank.contains(menu.AddComponent<game::RunMusic>().loop));
    EXPECT_TRUE(bank.contains(menu.AddComponent<engine::Button>().clickSound));
}

}  // namespace
