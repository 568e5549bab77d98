/*
 * Plays out the ways a run can end at the card: grades bought with runners, the life-game card,
 * too few runners, and the presentation alone. SetUp leaves a run switched on and past the finish;
 * a test then sets the crowd with CreateChibi, calls an animation and lets a measured number of
 * frames pass before reading panels, bar, sprite and saved keys. The waits follow the animations'
 * timing, so a changed duration there needs changed waits here.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/crowd/ChibiManager.h"
#include "tests/support/EngineTest.h"

using engine::SceneManager;
using game::ChibiManager;
using game::GameManager;

namespace {

// The end of a road: the crowd, the card with its effects, the grade bar and its number,
// the completion and premium panels, and a two-card table in shipped card art.
class CardEndingsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadShippedArt();
        // Grades stand in the order they are climbed, and the sprite names without their prefix
        // double as the save keys that Owned looks up.
        WriteContent("tables/Cards.json", R"({"type": "CardTable", "fields": {"cardList": [
            {"Grades": [{"Sprite": "sprite:card01_Low"}, {"Sprite": "sprite:card01_Middle"},
                        {"Sprite": "sprite:card01_High"}, {"Sprite": "sprite:card01_Premium"}]},
            {"Grades": [{"Sprite": "sprite:card02_Low"}, {"Sprite": "sprite:card02_Middle"},
                        {"Sprite": "sprite:card02_High"}, {"Sprite": "sprite:card02_Premium"}]}]}})");
        WriteContent("templates/Runner.json", R"({"name": "Runner", "layer": 3,
            "components": [{"type": "Chibi"}, {"type": "BoxCollider", "isTrigger": true}]})");
        // Bar, Completed and Premium start inactive, so an active one was opened by the code under
        // test. The card starts on card01_Low, which a run without a purchase must leave in place.
        WriteContent("scenes/End.json", R"({"objects": [
            {"name": "Managers", "components": [
                {"type": "GameManager", "Road": "/Road", "cardTable": "table:Cards"},
                {"type": "InternetConnectionChecker"},
                {"type": "UIManager", "completedPanel": "/Canvas/Completed", "premiumPanel": "/Canvas/Premium"},
                {"type": "LifeGameDataManager", "firstIllust": "sprite:chibi02_illust"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Bar", "active": false, "components": [{"type": "RectTransform"}, {"type": "Slider"}]},
                {"name": "Grade", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "1"}]},
                {"name": "Counter", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                {"name": "Completed", "active": false},
                {"name": "Premium", "active": false}]},
            {"name": "Crowd", "components": [
                {"type": "ChibiManager", "chibiPrefab": "template:Runner", "chibiParent": "/Crowd/Runners",
                 "CounterTxt": "/Canvas/Counter#Text", "card": "/Road/Card",
                 "upgrade": "/Road/Card/Upgrade#ParticleSystem", "landing": "/Road/Card/Landing#ParticleSystem",
                 "gradeSlider": "/Canvas/Bar#Slider", "gradeTxt": "/Canvas/Grade#Text"}],
             "children": [{"name": "Marker"}, {"name": "Runners"}]},
            {"name": "Road", "children": [
                {"name": "Card", "position": [0, 3, 13], "components": [{"type": "SpriteRenderer", "sprite": "sprite:card01_Low"}],
                 "children": [
                    {"name": "Upgrade", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
                    {"name": "Landing", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]}]}
        ]})");
        SceneManager::LoadSceneNow("End");
        Frames(1);
        // A run that has crossed the finish line with `runners` left, as the grade-ups find it.
        Game().GameStart();
        Game().Finish = true;
    }
    static ChibiManager& Crowd() { return ChibiManager::Instance(); }
    static GameManager& Game() { return GameManager::Instance(); }
    static bool Shown(const std::string& path) { return SceneManager::FindByPath(path)->ActiveSelf(); }
    static float Bar() { return SceneManager::FindByPath("/Canvas/Bar")->GetComponent<engine::Slider>()->GetValue(); }
    static std::string CardSprite() {
        const engine::Sprite* sprite = Crowd().GetCardSprite();
        return sprite ? sprite->GetName() : "";
    }
    // A key that was never saved counts as not owned.
    static bool Owned(const std::string& grade) { return engine::SaveStore::LoadBool(grade).value_or(false); }
    // Converts at 60 frames a second and adds two spare frames, so that a tween due exactly at the
    // mark has ended: 0.5 s becomes 32 frames.
    static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f) + 2); }
};

// 70 - 20 = 50 runners are left after the first grade and 50 - 40 = 10 after the second. Those 10
// are measured against 250 for the premium grade, so the bar stops at 0.04 and the offer opens in
// place of the completion panel.
TEST_F(CardEndingsTest, SeventyRunnersBuyTwoGradesAndThenThePremiumOfferOpens) {
    Crowd().CreateChibi(70);
    Crowd().CardAnimation();
    EXPECT_FALSE(Game().State);
    EXPECT_TRUE(Shown("/Canvas/Bar"));
    Seconds(1.0f);
    EXPECT_EQ(Crowd().ChibiCountValue(), 50);  // the low grade cost 20
    EXPECT_EQ(CardSprite(), "card01_Middle");
    Seconds(1.3f);
    EXPECT_EQ(Crowd().ChibiCountValue(), 10);  // the middle grade cost 40
    EXPECT_EQ(CardSprite(), "card01_High");
    EXPECT_EQ(SceneManager::FindByPath("/Canvas/Grade")->GetComponent<engine::Text>()->text, "3");
    Seconds(1.6f);
    EXPECT_NEAR(Bar(), 10.0f / 250.0f, 1e-4f);
    EXPECT_FALSE(Shown("/Canvas/Premium"));  // the crowd settles first
    Seconds(0.5f);
    EXPECT_TRUE(Shown("/Canvas/Premium"));
    EXPECT_FALSE(Shown("/Canvas/Completed"));
    EXPECT_TRUE(Owned("card01_Low") && Owned("card01_Middle") && Owned("card01_High"));
    EXPECT_FALSE(Owned("card01_Premium"));
}

// The first grade costs 20, so 15 runners fill the bar to 15 / 20 = 0.75 and none is spent.
TEST_F(CardEndingsTest, FifteenRunnersFillThreeQuartersAndTheRunEndsWithoutACard) {
    Game().Stage = 2;  // the second stage's card
    Crowd().CreateChibi(15);
    Crowd().CardAnimation();
    Seconds(1.0f);
    EXPECT_NEAR(Bar(), 0.75f, 1e-4f);
    EXPECT_EQ(Crowd().ChibiCountValue(), 15);
    EXPECT_TRUE(Shown("/Canvas/Completed"));
    EXPECT_FALSE(Shown("/Crowd/Marker"));
    EXPECT_EQ(engine::SaveStore::LoadBool("isGameOver"), true);
    // The low grade is recorded as owned although nothing was bought. Stage 2 selects the second
    // entry of cardList for the key, while the visible sprite is still the one from the scene.
    EXPECT_TRUE(Owned("card02_Low"));
    EXPECT_EQ(CardSprite(), "card01_Low");  // unchanged
}

// Finish stays true, so State alone holds both animations back. Two seconds is long enough to
// notice a purchase: the seventy-runner test sees its first one after a single second.
TEST_F(CardEndingsTest, NothingHappensWhileNoRunIsOn) {
    Game().State = false;
    Crowd().CreateChibi(70);
    Crowd().CardAnimation();
    Crowd().LifeGameCardAnimation();
    Seconds(2.0f);
    EXPECT_EQ(Crowd().ChibiCountValue(), 70);
    EXPECT_FALSE(Shown("/Canvas/Bar"));
    EXPECT_FALSE(Owned("card01_Low"));
}

TEST_F(CardEndingsTest, LifeGameCardCostsFifteenAndShowsTheTargetsPicture) {
    Crowd().CreateChibi(20);
    Crowd().LifeGameCardAnimation();
    // Both calls come before any frame has run, so the count of 20 - 15 = 5 shows that only one of
    // them was charged.
    Crowd().LifeGameCardAnimation();  // a second leap landing: ignored
    Seconds(1.3f);
    EXPECT_EQ(Crowd().ChibiCountValue(), 5);
    EXPECT_EQ(CardSprite(), "chibi02_illust");
    EXPECT_FALSE(Shown("/Canvas/Bar"));
    EXPECT_FALSE(Shown("/Canvas/Completed"));  // the card is presented first
    Seconds(1.3f);
    EXPECT_TRUE(Shown("/Canvas/Completed"));
    EXPECT_EQ(Game().Stage, 2);
}

// One runner short of the price of 15: the bar stops at about 0.93, nobody is spent, and the run
// still ends on the completion panel.
TEST_F(CardEndingsTest, FourteenRunnersAreTooFewForTheLifeGameCard) {
    Crowd().CreateChibi(14);
    Crowd().LifeGameCardAnimation();
    Seconds(1.3f);
    EXPECT_NEAR(Bar(), 14.0f / 15.0f, 1e-4f);
    EXPECT_EQ(Crowd().ChibiCountValue(), 14);
    EXPECT_EQ(CardSprite(), "card01_Low");
    EXPECT_TRUE(Shown("/Canvas/Completed"));
    EXPECT_FALSE(Shown("/Canvas/Premium"));
}

TEST_F(CardEndingsTest, TheCardIsPresentedOnceAndCountChangesEndNothingAfterwards) {
    Crowd().CreateChibi(3);
    // Copied before anything moves. The scene puts the card at y = 3, z = 13, so it should rise to
    // y = 6 and then come forward to z = 8.
    const engine::Vector3 start = Crowd().GetCard()->GetTransform().GetPosition();
    Crowd().NextChibiAnimation();
    Crowd().NextChibiAnimation();
    // Exactly 48 / 60 = 0.8 s; Seconds would add two frames and run on into the next move.
    Frames(48);  // squashed for 0.3 s, then up by 3 in 0.5 s
    EXPECT_NEAR(Crowd().GetCard()->GetTransform().GetPosition().y, start.y + 3.0f, 0.05f);
    EXPECT_FALSE(Shown("/Canvas/Completed"));
    Seconds(0.5f);  // then towards the camera, where the panel opens
    EXPECT_NEAR(Crowd().GetCard()->GetTransform().GetPosition().z, start.z - 5.0f, 0.05f);
    EXPECT_TRUE(Shown("/Canvas/Completed"));
    EXPECT_EQ(Game().Stage, 2);  // the panel opened once
    // In a run still going past the finish, a count of zero completes the stage. Here the label
    // keeps its 3, so the call had no effect.
    Crowd().CreateChibi(0);
    EXPECT_EQ(SceneManager::FindByPath("/Canvas/Counter")->GetComponent<engine::Text>()->text, "3");
}

}  // namespace
