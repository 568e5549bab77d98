#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"

using engine::Input;
using engine::Rect;
using engine::Screen;
using engine::Vector2;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Screen::Reset();
    }
    void TearDown() override {
        Input::Reset();
        Screen::Reset();
    }
    // The edges of one frame as "D", "H", "U" letters, e.g. "DH" for down and held.
    static std::string Frame() {
        Input::BeginFrame();
        std::string edges;
        if (Input::GetPointerDown()) edges += "D";
        if (Input::GetPointer()) edges += "H";
        if (Input::GetPointerUp()) edges += "U";
        return edges;
    }
};

TEST_F(InputTest, PressHoldAndReleaseGiveOneEdgeEach) {
    EXPECT_EQ(Frame(), "");
    Input::SetPointerState(true, {10, 20});
    EXPECT_EQ(Frame(), "DH");
    EXPECT_EQ(Input::PointerPosition(), Vector2(10, 20));
    Input::SetPointerState(true, {30, 20});
    EXPECT_EQ(Frame(), "H");
    EXPECT_EQ(Input::PointerPosition(), Vector2(30, 20));
    Input::SetPointerState(true, {30, 20});  // the same state again is no new press
    EXPECT_EQ(Frame(), "H");
    Input::SetPointerState(false, {35, 25});
    EXPECT_EQ(Frame(), "U");
    EXPECT_EQ(Input::PointerPosition(), Vector2(35, 25));
    EXPECT_EQ(Frame(), "");
}

TEST_F(InputTest, EdgesFedBetweenFramesComeOutInOrder) {
    // A tap between two frames: down where it was pressed, then up.
    Input::SetPointerState(true, {5, 6});
    Input::SetPointerState(false, {7, 8});
    EXPECT_EQ(Frame(), "DH");
    EXPECT_EQ(Input::PointerPosition(), Vector2(5, 6));
    EXPECT_EQ(Frame(), "U");
    EXPECT_EQ(Input::PointerPosition(), Vector2(7, 8));
    EXPECT_EQ(Frame(), "");

    // Held, then released and pressed again between frames: up first, then a new down.
    Input::SetPointerState(true, {1, 1});
    EXPECT_EQ(Frame(), "DH");
    Input::SetPointerState(false, {2, 2});
    Input::SetPointerState(true, {3, 3});
    Input::SetPointerState(true, {4, 4});  // dragged on after the new press
    EXPECT_EQ(Frame(), "U");
    EXPECT_EQ(Frame(), "DH");
    EXPECT_EQ(Input::PointerPosition(), Vector2(4, 4));
    EXPECT_EQ(Frame(), "H");

    // A flood of taps in one frame still ends in the state last fed.
    for (int i = 0; i < 40; ++i) Input::SetPointerState(i % 2 == 1, {0, 0});
    std::string edges;
    for (int i = 0; i < 40; ++i) edges += Frame() + ",";
    EXPECT_EQ(edges.substr(0, 8), "U,DH,U,D");
    EXPECT_TRUE(Input::GetPointer());
}

TEST_F(InputTest, ScreenSizeAndSafeArea) {
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 540, 960));
    Screen::SetSize(1080, 2400);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1080, 2400));  // a desktop: the whole screen
    Screen::SetSafeArea(Rect(0, 96, 1080, 2208));
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 96, 1080, 2208));
    Screen::SetSafeArea(Rect());
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1080, 2400));
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::Width(), 1);
    EXPECT_EQ(Screen::Height(), 1);
}

}  // namespace
