#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/script/ScriptDriver.h"
#include "app/startup/AppStartup.h"
#include "app/startup/FrameHooks.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

namespace app_tests {

// Records what the pointer did each frame it was updated, and takes named calls with a
// string and an object argument.
class PointerTrace final : public engine::Component {
public:
    struct Sample {
        bool down, held, up;
        float x, y;
    };
    std::vector<Sample> samples;
    std::string note;
    std::string aimedAt;

    void Update() override {
        const auto p = engine::Input::PointerPosition();
        samples.push_back(
            {engine::Input::GetPointerDown(), engine::Input::GetPointer(), engine::Input::GetPointerUp(), p.x, p.y});
    }
    void Note(const std::string& text) { note = text; }
    void Aim(engine::GameObject* object) { aimedAt = object ? object->GetName() : "null"; }
    static void Reflect(engine::TypeBuilder<PointerTrace>& type) {
        type.RuntimeField("note", &PointerTrace::note)
            .Operation("Note", &PointerTrace::Note)
            .Operation("Aim", &PointerTrace::Aim);
    }
};

// A clean engine with the app's types and frame hooks, and a small scene "Mini": a demo
// spinner with a label, two objects named Twin, a world label, a hidden spinner, and a canvas with a
// counter text, a filled bar, a button "Go" at the screen centre that clicks the spinner
// and a button "Locked" that is not interactable.
class ScriptFixture : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app::RegisterAllTypes();
        engine::TypeRegistry::Add<PointerTrace>("PointerTrace");
        app::InstallFrameHooks({}, false);
        engine::Input::Reset();
        engine::Screen::Reset();
        WriteContent("scenes/Mini.json", kMiniScene);
        host.bootScene = "Mini";
    }
    void TearDown() override {
        engine::Engine::SetHooks({});
        EngineTest::TearDown();
    }

    // Runs `script` through a fresh driver; the printed lines land in `output`.
    int Run(const std::string& script) {
        std::ostringstream out;
        app::ScriptDriver driver(host, out);
        const int code = driver.Run(script);
        output = out.str();
        return code;
    }

    template <typename T>
    static T& On(const char* path) {
        engine::GameObject* object = engine::SceneManager::FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<T>();
    }

    app::ScriptHost host;
    std::string output;

    static constexpr const char* kMiniScene = R"({"objects": [
      {"name": "Spinner", "components": [
         {"type": "DemoSpinner", "degreesPerSecond": 60, "label": "/Canvas/Count#Text"},
         {"type": "PointerTrace"}]},
      {"name": "Twin"},
      {"name": "Sign", "components": [{"type": "WorldText", "text": "+5"}]},
      {"name": "Group", "children": [
         {"name": "Twin"},
         {"name": "Hidden", "active": false, "components": [{"type": "DemoSpinner"}]}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
         {"name": "Count", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "-", "raycastTarget": false}]},
         {"name": "Bar", "components": [{"type": "RectTransform", "anchoredPosition": [0, -300]},
                                        {"type": "Image", "imageType": 1, "fillAmount": 0.25}]},
         {"name": "Go", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
            {"type": "Button", "onClick": [{"target": "/Spinner#DemoSpinner", "method": "Click"}]}]},
         {"name": "Locked", "components": [{"type": "RectTransform", "anchoredPosition": [0, 300]}, {"type": "Image"},
            {"type": "Button", "interactable": false}]}]}
    ]})";
};

}  // namespace app_tests
