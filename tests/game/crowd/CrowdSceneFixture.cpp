/*
 * Builds a small road scene out of JSON and lets tests drive a crowd through it. LoadRoad writes
 * the templates and the scene and loads it, StartRun then starts the game, and PassGate acts on a
 * gate that must already be on the loaded road. The helpers find objects by scene path, so the
 * names in the JSON and the paths in the code have to change together.
 */
#include "tests/game/crowd/CrowdSceneFixture.h"

#include "engine/physics/BoxCollider.h"
#include "game/track/Gate.h"

namespace testing_support {

void CrowdSceneFixture::LoadRoad(const std::string& roadChildren, const std::string& crowdFields) {
    WriteContent("templates/Runner.json", R"({
        "name": "Runner", "layer": 3,
        "components": [{"type": "Chibi"}, {"type": "BoxCollider", "isTrigger": true, "size": [0.5, 1, 0.5]}]
    })");
    WriteContent("templates/Enemy.json", R"({
        "name": "Enemy", "tag": "Enemy",
        "components": [{"type": "BoxCollider", "isTrigger": true, "center": [0, -2.5, 0], "size": [0.5, 1, 0.5]}],
        "children": [{"name": "Look"}]
    })");
    // The two arguments are pasted in as raw text. `crowdFields` directly follows the Radius
    // value, so when not empty it must begin with a comma; `roadChildren` fills an array alone, so
    // it takes objects separated by commas with none in front, and an empty string gives a road
    // without children.
    WriteContent("scenes/Road.json", R"({"objects": [
        {"name": "Managers", "components": [
            {"type": "GameManager", "Road": "/Road"},
            {"type": "InternetConnectionChecker"},
            {"type": "UIManager", "diedPanel": "/Canvas/Died", "completedPanel": "/Canvas/Completed",
             "coin": "/Canvas/Coin#Text"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Coin", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"name": "Counter", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"name": "Died", "active": false, "children": [
                {"name": "Restart", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]},
            {"name": "Completed", "active": false}]},
        {"name": "Crowd", "components": [
            {"type": "ChibiManager", "chibiPrefab": "template:Runner", "chibiParent": "/Crowd/Runners",
             "CounterTxt": "/Canvas/Counter#Text", "swipeSensitivity": 1, "DistanceFactor": 0.3, "Radius": 1.7366)" +
                                         crowdFields + R"(},
            {"type": "BoxCollider", "isTrigger": true, "size": [2, 1, 1]}],
         "children": [{"name": "Runners"}]},
        {"name": "Road", "children": [)" +
                                         roadChildren + R"(]}
    ]})");
    engine::SceneManager::LoadSceneNow("Road");
}

void CrowdSceneFixture::StartRun() {
    Frames(1);  // first frames run; the stand-in reports the device online
    Game().GameStart();
}

// Needs a road loaded with a pair such as kGatePair, since the lookups are used without a null
// check.
void CrowdSceneFixture::PassGate(int number, bool multiply, bool opposite) {
    engine::GameObject* gateObject = engine::SceneManager::FindByPath("/Road/Pair/Left");
    auto* gate = gateObject->GetComponent<game::Gate>();
    gate->randomNumber = number;
    gate->multiply = multiply;
    gate->isOpposite = opposite;
    // Calls the crowd's trigger handler directly, so the crowd need not travel the 30 units to the
    // gate and the handler has run when this returns.
    Crowd().OnTriggerEnter(*gateObject->GetComponent<engine::BoxCollider>());
}

// Counts the children of the object given to ChibiManager as `chibiParent`, independently of the
// manager's own count.
int CrowdSceneFixture::RunnerCount() const {
    return engine::SceneManager::FindByPath("/Crowd/Runners")->GetTransform().GetChildCount();
}

}  // namespace testing_support
