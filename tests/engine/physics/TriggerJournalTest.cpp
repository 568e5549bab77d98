#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using engine::BoxCollider;
using engine::GameObject;
using engine::Physics;
using engine::Vector3;

namespace {

using Journal = std::vector<std::string>;

// Writes "<frame> <object> enter|exit <other>" for every notification it receives.
class FrameLog : public engine::Component {
public:
    static Journal& Lines() {
        static Journal lines;
        return lines;
    }
    static int& Frame() {
        static int frame = 0;
        return frame;
    }
    void OnTriggerEnter(BoxCollider& other) override { Note("enter", other); }
    void OnTriggerExit(BoxCollider& other) override { Note("exit", other); }

private:
    void Note(const char* what, const BoxCollider& other) {
        Lines().push_back(std::to_string(Frame()) + " " + GetGameObject().GetName() + " " + what + " " +
                          other.GetGameObject().GetName());
    }
};

constexpr int kRunnerLayer = 3;
constexpr int kRoadLayer = 0;
constexpr int kApartLayer = 5;  // never meets the road
constexpr int kFrames = 260;

// A seeded run of a crowd through a scrolling road: gate pairs under their rows, a stack
// of gates standing in one place, turned obstacles, coins, a box on a layer the road
// ignores; runners re-placed one by one now and then, as the formation does, and colliders
// switched off, moved, resized, destroyed and moved between layers along the way. Every
// notification is written with its frame, so the journal is the whole story the game's
// components would hear.
class RoadRun {
public:
    explicit RoadRun(unsigned seed) : random_(seed) {
        Physics::IgnoreLayerCollision(kRunnerLayer, kRunnerLayer);
        Physics::IgnoreLayerCollision(kApartLayer, kRoadLayer);
        crowd_ = &GameObject::Create("crowd");
        road_ = &GameObject::Create("road");
        for (int i = 0; i < 40; ++i) runners_.push_back(&Add("runner" + std::to_string(i), *crowd_, kRunnerLayer));
        for (auto* runner : runners_) Place(*runner);
        BuildRoad();
    }

    void Frame(int frame) {
        FrameLog::Frame() = frame;
        crowd_->GetTransform().SetPosition({0.8f * std::sin(static_cast<float>(frame) * 0.07f), 0, 0});
        road_->GetTransform().SetPosition({0, 0, 30.0f - 0.25f * static_cast<float>(frame)});
        if (frame % 7 == 3) {
            for (auto* runner : runners_) {
                if (Chance(0.3f)) Place(*runner);
            }
        }
        Events(frame);
        engine::Engine::Frame(engine::Engine::kHeadlessFrameSeconds);  // steps the triggers
    }

private:
    BoxCollider& Add(const std::string& name, GameObject& parent, int layer, bool trigger = true) {
        GameObject& object = GameObject::Create(name, &parent.GetTransform());
        object.SetLayer(layer);
        object.AddComponent<FrameLog>();
        auto& box = object.AddComponent<BoxCollider>();
        box.isTrigger = trigger;
        return box;
    }
    void Place(BoxCollider& runner) {
        std::uniform_real_distribution<float> lateral(-2.5f, 2.5f);
        std::uniform_real_distribution<float> depth(-1.5f, 1.5f);
        runner.GetTransform().SetLocalPosition({lateral(random_), 0.5f, depth(random_)});
        runner.size = {0.4f, 1.0f, 0.4f};
    }
    bool Chance(float p) { return std::uniform_real_distribution<float>(0, 1)(random_) < p; }

    void BuildRoad() {
        std::uniform_real_distribution<float> lane(-2.5f, 2.5f);
        for (int row = 0; row < 6; ++row) {
            GameObject& pair = GameObject::Create("row" + std::to_string(row), &road_->GetTransform());
            pair.GetTransform().SetLocalPosition({0, 0, 8.0f * static_cast<float>(row)});
            for (int side = 0; side < 2; ++side) {
                BoxCollider& gate = Add("gate" + std::to_string(row * 2 + side), pair, kRoadLayer);
                gate.GetTransform().SetLocalPosition({side == 0 ? -1.5f : 1.5f, 1, 0});
                gate.size = {3.2f, 2, 0.3f};  // the two gates of a row overlap in the middle
                gates_.push_back(&gate);
            }
        }
        GameObject& stack = GameObject::Create("stack", &road_->GetTransform());
        stack.GetTransform().SetLocalPosition({0, 0, 18});
        for (int i = 0; i < 12; ++i) {
            BoxCollider& gate = Add("stacked" + std::to_string(i), stack, kRoadLayer);
            gate.GetTransform().SetLocalPosition({0, 1, 0.05f * static_cast<float>(i % 3)});
            gate.size = {5, 2, 0.3f};
            stacked_.push_back(&gate);
        }
        for (int i = 0; i < 10; ++i) {
            BoxCollider& obstacle = Add("obstacle" + std::to_string(i), *road_, kRoadLayer, i % 3 == 0);
            obstacle.GetTransform().SetLocalPosition({lane(random_), 0.5f, 4.0f + 6.0f * static_cast<float>(i)});
            obstacle.GetTransform().SetLocalEulerAngles({0, 45, 0});
        }
        for (int i = 0; i < 16; ++i) {
            BoxCollider& coin = Add("coin" + std::to_string(i), *road_, kRoadLayer);
            coin.GetTransform().SetLocalPosition({lane(random_), 0.5f, 2.0f + 4.0f * static_cast<float>(i)});
            coin.size = {0.5f, 0.5f, 0.5f};
        }
        BoxCollider& apart = Add("apart", stack, kApartLayer);
        apart.GetTransform().SetLocalPosition({0, 1, 0});
        apart.size = {6, 3, 1};
    }

    // What happens to single colliders along the run; each names its frame.
    void Events(int frame) {
        switch (frame) {
            case 20: stacked_[3]->SetEnabled(false); break;
            case 30: stacked_[3]->SetEnabled(true); break;
            case 40: stacked_[5]->GetTransform().SetLocalPosition({0, 1, 3}); break;  // leaves the stack
            case 50: stacked_[5]->GetTransform().SetLocalPosition({0, 1, 0}); break;  // and comes back
            case 60: stacked_[7]->size = {0.1f, 0.1f, 0.1f}; break;
            case 70: stacked_[7]->size = {5, 2, 0.3f}; break;
            case 80: engine::Destroy(stacked_[9]->GetGameObject()); break;
            case 90: stacked_[1]->GetGameObject().SetLayer(kApartLayer); break;
            case 100: stacked_[1]->GetGameObject().SetLayer(kRoadLayer); break;
            case 110: Physics::IgnoreLayerCollision(kApartLayer, kRoadLayer, false); break;
            case 120: Physics::IgnoreLayerCollision(kApartLayer, kRoadLayer, true); break;
            case 130: gates_[4]->GetTransform().GetParent()->SetLocalEulerAngles({0, 20, 0}); break;
            case 140: stacked_[0]->GetTransform().GetParent()->SetLocalScale({1.5f, 1, 1}); break;
            case 150: stacked_[2]->isTrigger = false; break;
            case 160: stacked_[11]->GetGameObject().SetActive(false); break;
            case 175: stacked_[11]->GetGameObject().SetActive(true); break;
            case 185: runners_[6]->GetGameObject().SetLayer(kRoadLayer); break;
            case 200: engine::Destroy(runners_[8]->GetGameObject()); break;
            default: break;
        }
    }

    std::mt19937 random_;
    GameObject* crowd_ = nullptr;
    GameObject* road_ = nullptr;
    std::vector<BoxCollider*> runners_;
    std::vector<BoxCollider*> gates_;
    std::vector<BoxCollider*> stacked_;
};

Journal ReadJournal(const std::string& path) {
    Journal lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

class TriggerJournalTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Physics::Reset();
        engine::RegisterPhysicsTypes();
        FrameLog::Lines().clear();
    }
    void TearDown() override {
        Physics::Reset();
        EngineTest::TearDown();
    }
};

// The notifications of a seeded run are the ones recorded in the journal file, line for
// line: however the step finds its pairs, what the components hear stays the same.
// CHIBI_RECORD_TRIGGER_JOURNAL=1 writes the file afresh instead (only ever from a step
// known to be right).
TEST_F(TriggerJournalTest, SeededRoadRunSendsTheRecordedNotifications) {
    RoadRun run(11);
    for (int frame = 0; frame < kFrames; ++frame) run.Frame(frame);
    const Journal& heard = FrameLog::Lines();
    const std::string path = CHIBI_TRIGGER_JOURNAL;
    if (std::getenv("CHIBI_RECORD_TRIGGER_JOURNAL")) {
        std::ofstream file(path);
        for (const auto& line : heard) file << line << '\n';
        GTEST_SKIP() << "journal written to " << path;
    }
    const Journal recorded = ReadJournal(path);
    ASSERT_GT(recorded.size(), 200u) << "the journal file " << path << " is missing or cut short";
    for (size_t i = 0; i < std::min(recorded.size(), heard.size()); ++i) {
        ASSERT_EQ(heard[i], recorded[i]) << "first difference at line " << i + 1;
    }
    EXPECT_EQ(heard.size(), recorded.size());
}

}  // namespace
