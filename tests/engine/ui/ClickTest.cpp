#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/Probe.h"

using engine::Button;
using engine::CanvasGroup;
using engine::Vector2;
using testing_support::Probe;

namespace {

// On a 540 x 960 canvas (centre 270, 480): "Back" 200 x 100 at the centre, "Front" 100 x 100
// overlapping its right half, drawn later, so on top where they overlap.
class ClickTest : public ui_testing::UiTest {
public:
    // Resets the counters as well as the scene, because the case table below calls this again on
    // the same fixture object. The counters must be zeroed before the new buttons are made to
    // count into them.
    void SetUp() override {
        UiTest::SetUp();
        backClicks = 0;
        frontClicks = 0;
        canvas = &MakeCanvas("Canvas");
        back = &MakeButton("Back", *canvas, {0, 0}, {200, 100}, backClicks);
        front = &MakeButton("Front", *canvas, {50, 0}, {100, 100}, frontClicks);
    }

    // Back covers x 170 to 370 and y 430 to 530, Front x 270 to 370 at the same height. So x 320
    // lies in both, x 200 in Back alone, and (20, 20) in neither.
    static constexpr Vector2 kOverlap{320, 480};
    static constexpr Vector2 kBackOnly{200, 480};
    static constexpr Vector2 kNothing{20, 20};

    engine::Canvas* canvas = nullptr;
    Button* back = nullptr;
    Button* front = nullptr;
    int backClicks = 0;
    int frontClicks = 0;
};

TEST_F(ClickTest, TopmostButtonTakesTheClick) {
    Tap(kOverlap);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    Tap(kBackOnly);
    EXPECT_EQ(backClicks, 1);
    Tap(kNothing);
    EXPECT_EQ(frontClicks + backClicks, 2);

    // Later in the hierarchy is on top: moving Back after Front puts it in front.
    back->GetTransform().SetSiblingIndex(1);
    Tap(kOverlap);
    EXPECT_EQ(backClicks, 2);
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(ClickTest, HigherSortingOrderCanvasIsHitFirst) {
    engine::Canvas& popup = MakeCanvas("Popup", 5);
    int popupClicks = 0;
    // As large as the canvas, so the popup would take a tap anywhere as long as it is hit first.
    MakeButton("Ok", popup, {0, 0}, {540, 960}, popupClicks);
    popup.GetTransform().SetSiblingIndex(0);  // created later, but order comes from sortingOrder
    Tap(kOverlap);
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(frontClicks, 0);
    // Changed after taps have already been handled: the order must be looked up again, not
    // remembered from the first tap.
    popup.sortingOrder = -1;
    Tap(kOverlap);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(popupClicks, 1);
}

TEST_F(ClickTest, WhatTheTopmostGraphicDoesWithThePointer) {
    struct Case {
        const char* name;
        // Runs after the scene is rebuilt and gets the test itself, so it reaches the current
        // buttons rather than those of the previous case.
        void (*setUp)(ClickTest& test);
        int frontClicks;
        int backClicks;
    };
    const Case cases[] = {
        {"non-interactable top button swallows the click", [](ClickTest& t) { t.front->interactable = false; }, 0, 0},
        {"non-interactable group swallows it too",
         [](ClickTest& t) { t.front->GetGameObject().AddComponent<CanvasGroup>().interactable = false; }, 0, 0},
        {"group not blocking raycasts lets it through",
         [](ClickTest& t) { t.front->GetGameObject().AddComponent<CanvasGroup>().blocksRaycasts = false; }, 0, 1},
        {"group at alpha 0 lets it through",
         [](ClickTest& t) { t.front->GetGameObject().AddComponent<CanvasGroup>().alpha = 0.0f; }, 0, 1},
        {"image that is no raycast target lets it through",
         [](ClickTest& t) { t.front->GetGameObject().GetComponent<engine::Image>()->raycastTarget = false; }, 0, 1},
        {"hidden button lets it through", [](ClickTest& t) { t.front->GetGameObject().SetActive(false); }, 0, 1},
        {"blocking child of the button clicks its button",
         [](ClickTest& t) {
             // Anchored to all four edges with no extra size, the label covers the whole of Front.
             // Its image is the topmost hit, and the click has to climb to the parent button.
             ui_testing::RectLayout label;
             label.anchorMin = Vector2(0, 0);
             label.anchorMax = Vector2(1, 1);
             label.sizeDelta = Vector2(0, 0);
             t.MakeRect("Label", *t.front, label).GetGameObject().AddComponent<engine::Image>();
         },
         1, 0},
    };
    for (const Case& c : cases) {
        // Each case needs an unaltered scene. The first teardown here pairs with the framework's
        // own SetUp, and the last SetUp with the framework's teardown, so the calls stay balanced.
        UiTest::TearDown();
        SetUp();
        c.setUp(*this);
        Tap(kOverlap);
        EXPECT_EQ(frontClicks, c.frontClicks) << c.name;
        EXPECT_EQ(backClicks, c.backClicks) << c.name;
    }
}

TEST_F(ClickTest, TurnedWidgetsAreHitWhereTheyShow) {
    front->GetGameObject().SetActive(false);
    back->GetTransform().SetLocalEulerAngles(engine::Vector3(0, 0, 90));  // now 100 wide, 200 high
    Tap(kBackOnly);                                                       // inside the unturned rectangle only
    EXPECT_EQ(backClicks, 0);
    Tap(Vector2(270, 560));  // above the centre, inside the turned one
    EXPECT_EQ(backClicks, 1);
}

TEST_F(ClickTest, PressAndReleaseMustBeOnTheSameButton) {
    Pointer(true, kOverlap);    // down on Front
    Pointer(false, kBackOnly);  // released over Back
    EXPECT_EQ(frontClicks + backClicks, 0);

    Pointer(true, kBackOnly);
    Pointer(true, kNothing);  // dragged off and back on
    Pointer(true, kBackOnly);
    Pointer(false, kBackOnly);
    EXPECT_EQ(backClicks, 1);

    // Press and release between two frames still click, over two frames.
    engine::Input::SetPointerState(true, kOverlap);
    engine::Input::SetPointerState(false, kOverlap);
    for (int frame = 0; frame < 2; ++frame) {
        engine::Input::BeginFrame();
        engine::UiEvents::Process();
        EXPECT_TRUE(engine::UiEvents::IsPointerOverUi());
    }
    EXPECT_EQ(frontClicks, 1);
    Pointer(false, kNothing);
    EXPECT_FALSE(engine::UiEvents::IsPointerOverUi());
}

TEST_F(ClickTest, PersistentCallsRunFirstAndSurviveRemoveAllListeners) {
    Probe& probe = engine::GameObject::Create("Target").AddComponent<Probe>();
    std::vector<int> seen;
    front->onClick.calls.push_back({engine::Ref<engine::Object>(&probe), "Add", engine::OperationArg::Int(3)});
    front->AddListener([&] { seen.push_back(probe.number); });
    Tap(kOverlap);
    EXPECT_EQ(seen, std::vector<int>{3});  // the authored call had already run
    EXPECT_EQ(frontClicks, 1);

    // Clears the fixture's counting listener too, which is why frontClicks stays at 1 while the
    // authored call takes the number from 3 to 6.
    front->RemoveAllListeners();
    Tap(kOverlap);
    EXPECT_EQ(probe.number, 6);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ClickTest, ClickRefusesHiddenOrNonInteractableButtons) {
    EXPECT_TRUE(front->Click());
    EXPECT_EQ(frontClicks, 1);
    front->interactable = false;
    EXPECT_FALSE(front->Click());
    front->interactable = true;
    // The group sits on the canvas, above the button, so the check has to look at ancestors. It is
    // switched back on before the canvas is hidden, so that the next refusal has hiding as its one
    // cause.
    canvas->GetGameObject().AddComponent<CanvasGroup>().interactable = false;
    EXPECT_FALSE(front->Click());
    canvas->GetGameObject().GetComponent<CanvasGroup>()->interactable = true;
    canvas->GetGameObject().SetActive(false);
    EXPECT_FALSE(front->Click());
    EXPECT_EQ(frontClicks, 1);
    // The named operation the script driver uses.
    canvas->GetGameObject().SetActive(true);
    EXPECT_EQ(engine::TypeRegistry::Invoke(*front, "Click", engine::OperationArg::None()), "");
    EXPECT_EQ(frontClicks, 2);
}

TEST_F(ClickTest, AClickPlaysTheButtonsSoundThroughTheEnginesAudio) {
    engine::Audio::ClearRequests();
    back->clickSound = "";
    front->clickSound = "coin";
    Tap(kBackOnly);
    EXPECT_TRUE(engine::Audio::Requests().empty());  // a silent button
    Tap(kOverlap);
    EXPECT_TRUE(back->Click());
    EXPECT_EQ(engine::Audio::Requests(), std::deque<std::string>{"coin"});
    EXPECT_EQ(frontClicks + backClicks, 3);
}

}  // namespace

// The interface's graphics are read only when the pointer goes down or up; in between the
// canvases are still laid out every frame, and a press finds widgets where they are now.
TEST_F(ClickTest, FramesWithoutInputKeepTheLayoutAndAPressFindsWidgetsWhereTheyMovedTo) {
    Tap(kBackOnly);
    ASSERT_EQ(backClicks, 1);
    back->GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(Vector2(0, 300));
    Pointer(false, kNothing);  // an idle frame
    Tap(Vector2(200, 780));
    EXPECT_EQ(backClicks, 2) << "pressed where the button stands now";
    Tap(kBackOnly);
    EXPECT_EQ(backClicks, 2) << "nothing left where it stood";

    ui_testing::RectLayout corner;
    corner.anchorMin = Vector2(1, 1);
    corner.anchorMax = Vector2(1, 1);
    corner.anchoredPosition = Vector2(-60, -60);
    engine::RectTransform& badge = MakeRect("Badge", *canvas, corner);
    Pointer(false, kNothing);
    engine::Screen::SetSize(1080, 1920);
    Pointer(false, kNothing);                                            // an idle frame on the new screen
    const engine::Vector3 laidOut = badge.GetTransform().GetPosition();  // the Transform, as a tween reads it
    EXPECT_NEAR(laidOut.x, 1080.0f - 60.0f * canvas->ScaleFactor(), 0.5f);
    EXPECT_NEAR(laidOut.y, 1920.0f - 60.0f * canvas->ScaleFactor(), 0.5f);
}
