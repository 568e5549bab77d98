#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/GridLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Rect;
using engine::Vector2;
using ui_testing::RectLayout;

namespace {

class GridLayoutGroupTest : public ui_testing::UiTest {};

TEST_F(GridLayoutGroupTest, ActiveChildrenFillCentredRowsFromTheTop) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    // A 400 x 300 area at the centre of the 540 x 960 screen: its top edge is at y 630.
    engine::RectTransform& area = MakeRect("Grid", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300}, {}});
    std::vector<engine::RectTransform*> cells;
    cells.reserve(4);
    for (int i = 0; i < 4; ++i) cells.push_back(&MakeRect("Cell", area, {}));
    cells[1]->GetGameObject().SetActive(false);  // hidden cells take no place
    auto& grid = area.GetGameObject().AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {20, 10};
    grid.columns = 2;
    Frames(1);

    // Rows of two are 220 wide, centred: x from 160 to 380.
    const Rect expected[] = {{160, 580, 100, 50}, {0, 0, 0, 0}, {280, 580, 100, 50}, {160, 520, 100, 50}};
    for (size_t i : {0u, 2u, 3u}) {
        const Rect r = cells[i]->GetScreenRect();
        EXPECT_NEAR(r.x, expected[i].x, 0.01f) << i;
        EXPECT_NEAR(r.y, expected[i].y, 0.01f) << i;
        EXPECT_NEAR(r.width, expected[i].width, 0.01f) << i;
        EXPECT_NEAR(r.height, expected[i].height, 0.01f) << i;
    }

    // A child added at run time finds its place within the frame.
    engine::RectTransform& late = MakeRect("Late", area, {});
    Frames(1);
    EXPECT_NEAR(late.GetScreenRect().x, 280.0f, 0.01f);
    EXPECT_NEAR(late.GetScreenRect().y, 520.0f, 0.01f);
}

}  // namespace
