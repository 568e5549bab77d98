// The window's events as the engine's pointer, on SDL's "dummy" video driver: a real SDL
// window that shows nothing, fed with synthetic events.
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL.h>

#include "app/window/WindowInput.h"
#include "engine/input/Input.h"

namespace {

using app::WindowInput;
using engine::Input;

// Gives each test a hidden SDL window and a reset Input, whose state is static and would otherwise
// carry over from test to test.
class WindowInputTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override {
        // Has to come before SDL_Init, which reads the variable when it picks its video driver.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // A machine without SDL video skips the test instead of failing it. TearDown still runs
        // then, with window_ null.
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
        window_ = SDL_CreateWindow("input test", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        Input::Reset();
    }
    void TearDown() override {
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
        Input::Reset();
    }
    // Pushes the events, then runs the input step of one frame.
    void Frame(WindowInput& input, std::initializer_list<SDL_Event> events) {
        // SDL_PushEvent wants a pointer to a non-const event, and the elements of an initializer
        // list are const, so each is copied first. SDL copies it again into its queue.
        for (SDL_Event event : events) SDL_PushEvent(&event);
        // Poll takes the events from SDL's queue, and only then does BeginFrame turn them into the
        // state of this frame. The other way round, a press would be seen one frame late.
        input.Poll();
        Input::BeginFrame();
    }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, and motion and button events lay out their fields differently, so
        // only the member that fits the type is filled in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // Finger positions are fractions of the window from 0 to 1, with y counted from the top,
    // unlike the pixel positions of the mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    SDL_Window* window_ = nullptr;
};

TEST_F(WindowInputTest, LeftButtonIsThePointerWithTheOriginBottomLeft) {
    WindowInput input(window_);
    Frame(input, {Mouse(SDL_MOUSEBUTTONDOWN, 100, 200)});
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, 100.0f);
    // SDL counts y downwards from the top edge and the engine upwards from the bottom: 960 - 200 =
    // 760.
    EXPECT_FLOAT_EQ(Input::PointerPosition().y, kHeight - 200.0f);

    Frame(input, {Mouse(SDL_MOUSEMOTION, 300, 200)});
    // The press is reported for one frame only, while GetPointer stays true for as long as the
    // button is held.
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, 300.0f);

    Frame(input, {Mouse(SDL_MOUSEBUTTONDOWN, 300, 200, 0, SDL_BUTTON_RIGHT)});  // not the pointer
    EXPECT_TRUE(Input::GetPointer());

    Frame(input, {Mouse(SDL_MOUSEBUTTONUP, 310, 210)});
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_FALSE(input.QuitRequested());
}

TEST_F(WindowInputTest, FirstFingerIsThePointerAndItsMouseCopyIsIgnored) {
    WindowInput input(window_);
    // SDL may report a touch a second time as a mouse event marked SDL_TOUCH_MOUSEID. If that copy
    // counted, the pointer would jump to x = 1 instead of staying at 0.5 * 540 = 270.
    Frame(input, {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, 0.5f * kWidth);
    // The finger is a quarter of the way down, so it is three quarters of the way up: 0.75 * 960 =
    // 720.
    EXPECT_FLOAT_EQ(Input::PointerPosition().y, 0.75f * kHeight);

    // A second finger neither moves nor ends the pointer.
    Frame(input, {Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), Finger(SDL_FINGERUP, 8, 0.9f, 0.9f)});
    EXPECT_TRUE(Input::GetPointer());
    // Following the second finger would have given 0.9 * 540 = 486 here instead of 270.
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, 0.5f * kWidth);

    Frame(input, {Finger(SDL_FINGERMOTION, 7, 0.25f, 0.25f)});
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, 0.25f * kWidth);
    Frame(input, {Finger(SDL_FINGERUP, 7, 0.25f, 0.25f), Mouse(SDL_MOUSEBUTTONUP, 1, 1, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
}

TEST_F(WindowInputTest, QuitEventAsksTheLoopToEnd) {
    WindowInput input(window_);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Frame(input, {quit});
    EXPECT_TRUE(input.QuitRequested());
}

TEST_F(WindowInputTest, F3PressesAskForTheFrameRateReadOutOnceEach) {
    WindowInput input(window_);
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = SDLK_F3;
    SDL_Event held = press;
    held.key.repeat = 1;
    SDL_Event other = press;
    other.key.keysym.sym = SDLK_F4;
    // Of the four events only the first and the last count: the second is a key repeat and the
    // third another key.
    Frame(input, {press, held, other, press});
    // Each call uses up one waiting press, so the third call finds none.
    EXPECT_TRUE(input.TakeFpsToggle());
    EXPECT_TRUE(input.TakeFpsToggle()) << "two presses, two toggles; a held key repeats nothing";
    EXPECT_FALSE(input.TakeFpsToggle());
}

}  // namespace
