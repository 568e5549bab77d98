#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class RenderContext;
class Sprite;

// The soft dark ellipse drawn on the ground under characters.
class SoftShadow {
public:
    // Adds an ellipse `width` world units across (and about half as deep) lying flat under
    // `feet`, its darkness scaled by `alpha`.
    static void Add(RenderContext& context, Vector3 feet, float width, float alpha, int sortingOrder);
    // The shadow's picture: a radial fade made by code on first use; lives for the process.
    static const Sprite& Picture();
};

}  // namespace engine
