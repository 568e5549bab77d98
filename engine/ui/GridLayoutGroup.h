#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

template <typename T>
class TypeBuilder;

// Lays the active children of its rectangle out in rows of `columns` cells, left to right and
// top to bottom, the rows centred horizontally and starting at the top edge. Each child's
// rectangle becomes one cell (`cellSize` reference pixels, `spacing` apart). The layout is
// applied when the group is enabled and every frame after, so children added at run time
// (a selector's slots) find their place before they are drawn.
class GridLayoutGroup final : public Component {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    int columns = 1;

    // Places every active child now.
    void Arrange() const;

    void OnEnable() override;
    void Update() override;
    static void Reflect(TypeBuilder<GridLayoutGroup>& type);
};

}  // namespace engine
