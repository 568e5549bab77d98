/*
 * Builds small UI scenes in code and drives them with a simulated pointer. A test makes a canvas
 * first, then hangs rectangles and buttons under it, since each rectangle or button needs a parent
 * component. Pointer input goes through the engine's static input state, which outlives a test, so
 * it is reset both before and after each one.
 */
#pragma once

#include <string>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/EngineTest.h"

namespace ui_testing {

// A rectangle's layout as authored.
struct RectLayout {
    // Both anchors and the pivot default to the middle, so sizeDelta is the rectangle's size and
    // anchoredPosition its offset from the parent's centre.
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 sizeDelta{100.0f, 100.0f};
    engine::Vector2 anchoredPosition;
};

// A clean engine with the widgets registered, a 540 x 960 screen and an idle pointer.
class UiTest : public testing_support::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        engine::RegisterUiTypes();
        ResetPointer();
    }
    void TearDown() override {
        // Runs before the base class tears the engine down, so a pointer left pressed by one test
        // is not held in the next.
        ResetPointer();
        EngineTest::TearDown();
    }
    static void ResetPointer() {
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::UiEvents::Reset();
    }

    static engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::Canvas& canvas = engine::GameObject::Create(name).AddComponent<engine::Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }
    static engine::RectTransform& MakeRect(const std::string& name, engine::Component& parent,
                                           const RectLayout& layout) {
        engine::GameObject& object = engine::GameObject::Create(name, &parent.GetTransform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.anchorMin = layout.anchorMin;
        rect.anchorMax = layout.anchorMax;
        rect.pivot = layout.pivot;
        rect.sizeDelta = layout.sizeDelta;
        rect.SetAnchoredPosition(layout.anchoredPosition);
        return rect;
    }
    // A button with an image at a point of its parent, counting its clicks in `clicks`.
    static engine::Button& MakeButton(const std::string& name, engine::Component& parent, engine::Vector2 position,
                                      engine::Vector2 size, int& clicks) {
        RectLayout layout;
        layout.sizeDelta = size;
        layout.anchoredPosition = position;
        engine::RectTransform& rect = MakeRect(name, parent, layout);
        rect.GetGameObject().AddComponent<engine::Image>();
        auto& button = rect.GetGameObject().AddComponent<engine::Button>();
        // The listener keeps a reference to the caller's counter, so that variable must live as
        // long as the button can be clicked.
        button.AddListener([&clicks] { ++clicks; });
        return button;
    }
    // One frame's input step: the pointer's state fed by the platform, then edges and clicks.
    static void Pointer(bool held, engine::Vector2 at) {
        engine::Input::SetPointerState(held, at);
        engine::Input::BeginFrame();
        engine::UiEvents::Process();
    }
    // Press and release at one point, as two input steps. Only input is processed: no engine frame
    // runs, so anything that waits for a frame needs one from the test.
    static void Tap(engine::Vector2 at) {
        Pointer(true, at);
        Pointer(false, at);
    }
};

}  // namespace ui_testing
