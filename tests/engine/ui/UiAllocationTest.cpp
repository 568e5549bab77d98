// Counts every allocation of this test program, to show that laying out, collecting and
// hit testing the interface frame after frame allocates nothing once the buffers have grown.

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/AllocationCounter.h"

namespace {

class UiAllocationTest : public ui_testing::UiTest {};

TEST_F(UiAllocationTest, SteadyFramesAllocateNothing) {
    engine::Canvas& hud = MakeCanvas("Hud");
    engine::Canvas& popup = MakeCanvas("Popup", 2);
    popup.GetGameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    int clicks = 0;
    for (int i = 0; i < 20; ++i) {
        engine::Button& button = MakeButton("Button", i % 2 ? hud : popup,
                                            engine::Vector2(static_cast<float>(i * 10 - 100), 0), {80, 40}, clicks);
        MakeRect("Label", button, {}).GetGameObject().AddComponent<engine::Text>().text = "BUY";
    }
    engine::UiDrawList list;
    list.Build();
    Pointer(true, {270, 480});

    const long before = chibi_testing::AllocationCount();
    for (int frame = 0; frame < 10; ++frame) {
        if (frame == 5) engine::Screen::SetSize(1080, 1920);
        list.Build();
        Pointer(true, {static_cast<float>(200 + frame * 10), 480});  // dragging, no click
    }
    EXPECT_EQ(chibi_testing::AllocationCount() - before, 0);
    EXPECT_EQ(list.Items().size(), 40u);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
