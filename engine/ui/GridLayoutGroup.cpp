/*
 * Arranges child rectangles in a grid by writing their anchors, pivot, size and anchored position.
 * Arrange recomputes everything on each run and remembers nothing, so values set elsewhere on a
 * placed child are overwritten at the next update.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& type) {
    type.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("columns", &GridLayoutGroup::columns);
}

void GridLayoutGroup::OnEnable() { Arrange(); }

void GridLayoutGroup::Update() { Arrange(); }

void GridLayoutGroup::Arrange() const {
    // Keeps the modulo and the division below from dividing by zero.
    const int perRow = std::max(columns, 1);
    const float rowWidth = static_cast<float>(perRow) * cellSize.x + static_cast<float>(perRow - 1) * spacing.x;
    const Transform& own = GetTransform();
    int placed = 0;
    for (int i = 0; i < own.GetChildCount(); ++i) {
        GameObject& child = own.GetChild(i).GetGameObject();
        RectTransform* rect = child.GetComponent<RectTransform>();
        // Skipped children do not advance `placed`, so they leave no gap in the grid.
        if (!rect || !child.ActiveSelf()) continue;
        const int column = placed % perRow;
        const int row = placed / perRow;
        // The anchors must be set before SetAnchoredPosition, which derives its reference point
        // from them.
        rect->anchorMin = Vector2(0.5f, 1.0f);
        rect->anchorMax = Vector2(0.5f, 1.0f);
        rect->pivot = Vector2(0.5f, 0.5f);
        rect->sizeDelta = cellSize;
        // Offsets run from the parent's top centre to the cell's centre, y going down as negative.
        // With 3 columns, 100x100 cells and spacing 10, rowWidth is 320 and the fifth child
        // (column 1, row 1) lands at x 0, y -160.
        const float x = -rowWidth * 0.5f + cellSize.x * 0.5f + static_cast<float>(column) * (cellSize.x + spacing.x);
        const float y = -cellSize.y * 0.5f - static_cast<float>(row) * (cellSize.y + spacing.y);
        rect->SetAnchoredPosition(Vector2(x, y));
        ++placed;
    }
}

}  // namespace engine
