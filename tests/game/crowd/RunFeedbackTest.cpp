#include "game/crowd/RunFeedback.h"

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Haptics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/crowd/Chibi.h"
#include "game/track/Gate.h"
#include "game/ui/UIManager.h"
#include "tests/game/crowd/CrowdSceneFixture.h"

using engine::Color;
using engine::GameObject;
using game::RunFeedback;

namespace {

// A gate pair whose left gate has its number on a label, as the shipped gates do.
constexpr const char* kLabelledPair = R"(
    {"name": "Pair", "position": [0, 0, 30], "children": [
        {"name": "Left", "tag": "Gate", "position": [-2, 0, 0],
         "components": [{"type": "Gate", "gateText": "/Road/Pair/Left/Label#WorldText"},
                        {"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 0.2]}],
         "children": [{"name": "Label", "position": [0, 1.6, 0], "components": [{"type": "WorldText"}]}]},
        {"name": "Right", "tag": "Gate", "position": [2, 0, 0],
         "components": [{"type": "Gate"}, {"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 0.2]}]}]})";

// What a run shows and does for its events: the gate's pop and the crowd's flash, the
// counter's bump, and the vibrations (no device here: they are counted).
class RunFeedbackTest : public testing_support::CrowdSceneFixture {
protected:
    void SetUp() override {
        CrowdSceneFixture::SetUp();
        WriteContent("templates/Pop.json", R"({"name": "Pop", "components": [{"type": "WorldText"}]})");
        Load();
    }
    void Load() {
        LoadRoad(kLabelledPair);
        GameObject& object = GameObject::Create("Feedback");
        object.SetActive(false);
        feedback_ = &object.AddComponent<RunFeedback>();
        feedback_->popPrefab = &engine::Resources::LoadTemplate("Pop");
        object.SetActive(true);
        StartRun();
        Crowd().CreateChibi(10);
        Frames(30);  // past the first count's bump and any vibration gap
        engine::Haptics::Reset();
    }
    // Gives every runner a picture, so its tint can be read.
    void DressRunners() {
        for (const auto& runner : Crowd().ActivatedChibis()) {
            if (!runner->GetComponent<engine::SpriteRenderer>()) runner->AddComponent<engine::SpriteRenderer>();
        }
    }
    Color FirstRunnerTint() { return Crowd().ActivatedChibis().front()->GetComponent<engine::SpriteRenderer>()->color; }
    engine::WorldText& Label() const {
        return *engine::SceneManager::FindByPath("/Road/Pair/Left/Label")->GetComponent<engine::WorldText>();
    }
    engine::Transform& Counter() const { return engine::SceneManager::FindByPath("/Canvas/Counter")->GetTransform(); }
    engine::BoxCollider& MakeObstacle() {
        GameObject& object = GameObject::Create("Saw");
        object.GetTransform().SetPosition({100, -100, 0});
        object.SetTag("Obstacle");
        return object.AddComponent<engine::BoxCollider>();
    }
    RunFeedback* feedback_ = nullptr;
};

TEST(RunFeedbackTint, FlashFadesFromItsStrengthBackToWhite) {
    const Color red{1, 0, 0, 1};
    struct Case {
        float elapsed;
        float green;  // white's green channel goes to 0 as red takes over
    };
    const Case cases[] = {{0.0f, 0.3f}, {0.175f, 0.65f}, {0.35f, 1.0f}, {1.0f, 1.0f}, {-1.0f, 0.3f}};
    for (const Case& c : cases) {
        const Color tint = RunFeedback::FlashTint(red, 0.7f, c.elapsed, 0.35f);
        EXPECT_NEAR(tint.g, c.green, 1e-4f) << "at " << c.elapsed;
        EXPECT_FLOAT_EQ(tint.r, 1.0f);
        EXPECT_FLOAT_EQ(tint.a, 1.0f);
    }
    EXPECT_FLOAT_EQ(RunFeedback::FlashTint(red, 0.7f, 0.0f, 0.0f).g, 1.0f) << "a flash of no length shows nothing";
}

// A gain flashes green and a loss red; either pops a copy of the label, which grows, rises
// and fades, and is gone after its time; the runners are white again after the flash.
TEST_F(RunFeedbackTest, PassingAGatePopsItsLabelAndFlashesTheCrowd) {
    struct Case {
        int number;
        bool opposite;
        bool gain;
    };
    for (const Case c : {Case{5, false, true}, Case{3, true, false}}) {
        Load();
        DressRunners();
        Label().text = c.opposite ? "-3" : "+5";
        PassGate(c.number, false, c.opposite);
        DressRunners();
        Frames(1);
        const Color tint = FirstRunnerTint();
        if (c.gain) {
            EXPECT_LT(tint.r, 0.9f) << "green: red falls";
            EXPECT_GT(tint.g, 0.95f);
        } else {
            EXPECT_GT(tint.r, 0.95f);
            EXPECT_LT(tint.g, 0.9f) << "red: green falls";
        }
        ASSERT_EQ(feedback_->PopCount(), 1);
        GameObject* pop = engine::SceneManager::FindByPath("/Pop(Clone)");
        if (!pop) pop = engine::SceneManager::FindByPath("/Pop");
        ASSERT_NE(pop, nullptr);
        const auto& text = *pop->GetComponent<engine::WorldText>();
        EXPECT_EQ(text.text, Label().text);
        EXPECT_GT(pop->GetTransform().GetPosition().y, Label().GetTransform().GetPosition().y);
        EXPECT_GT(pop->GetTransform().GetLocalScale().x, 1.0f);
        EXPECT_LT(text.color.a, 1.0f);

        Frames(40);
        EXPECT_EQ(feedback_->PopCount(), 0);
        EXPECT_EQ(engine::SceneManager::FindByPath("/Pop(Clone)"), nullptr);
        EXPECT_EQ(engine::SceneManager::FindByPath("/Pop"), nullptr);
        const Color after = FirstRunnerTint();
        EXPECT_FLOAT_EQ(after.r, 1.0f);
        EXPECT_FLOAT_EQ(after.g, 1.0f);
        EXPECT_FLOAT_EQ(after.b, 1.0f);
    }
}

// The counter bumps when its number changes and ends at its own scale; a change during a
// bump does not start another, one after it does.
TEST_F(RunFeedbackTest, TheCounterBumpsOnChangeAndSettlesBack) {
    const engine::Vector3 rest = Counter().GetLocalScale();
    const int before = feedback_->BumpCount();
    Frames(5);
    EXPECT_EQ(feedback_->BumpCount(), before) << "no change, no bump";
    Crowd().CreateChibi(12);
    Frames(1);
    EXPECT_EQ(feedback_->BumpCount(), before + 1);
    Frames(3);
    EXPECT_NE(Counter().GetLocalScale().x, rest.x);
    Crowd().CreateChibi(13);
    Frames(2);
    EXPECT_EQ(feedback_->BumpCount(), before + 1) << "within the bump";
    Frames(30);
    EXPECT_FLOAT_EQ(Counter().GetLocalScale().x, rest.x);
    EXPECT_FLOAT_EQ(Counter().GetLocalScale().y, rest.y);
    Crowd().CreateChibi(11);
    Frames(1);
    EXPECT_EQ(feedback_->BumpCount(), before + 2);
}

// Losses vibrate (a gate that shrinks the crowd, runners taken by obstacles at most once per
// 0.3 s, the crowd's death), gains do not, and the mute control silences them all.
TEST_F(RunFeedbackTest, LossesVibrateUnlessMuted) {
    PassGate(5, false, false);
    EXPECT_EQ(engine::Haptics::Requests(), 0) << "a gain";
    Load();
    PassGate(3, false, true);
    EXPECT_EQ(engine::Haptics::Requests(), 1) << "a loss";

    Load();
    auto runner = [this](size_t i) -> game::Chibi& {
        return *Crowd().ActivatedChibis()[i]->GetComponent<game::Chibi>();
    };
    runner(0).OnTriggerEnter(MakeObstacle());
    runner(1).OnTriggerEnter(MakeObstacle());
    EXPECT_EQ(engine::Haptics::Requests(), 1) << "a swarm of losses vibrates once";
    Frames(20);
    runner(2).OnTriggerEnter(MakeObstacle());
    EXPECT_EQ(engine::Haptics::Requests(), 2) << "and again once the gap has passed";

    game::UIManager::Instance().ActivateDiedPanel();
    EXPECT_EQ(engine::Haptics::Requests(), 3) << "the crowd's death";

    engine::Audio::SetMuted(true);
    Frames(20);
    PassGate(3, false, true);
    runner(3).OnTriggerEnter(MakeObstacle());
    game::UIManager::Instance().ActivateDiedPanel();
    EXPECT_EQ(engine::Haptics::Requests(), 3) << "muted";
    engine::Audio::SetMuted(false);
}

}  // namespace
