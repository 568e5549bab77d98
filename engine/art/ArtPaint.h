#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

// How an art shape is filled: nothing, one colour, or a gradient through evenly spaced
// colours (linear from `from` to `to`, or radial from `from` out to `radius`).
struct ArtPaint {
    enum class Kind { None, Solid, Linear, Radial };
    Kind kind = Kind::None;
    std::vector<Color> stops;
    Vector2 from;
    Vector2 to;
    float radius = 1.0f;

    static ArtPaint Solid(Color color) { return {Kind::Solid, {color}, {}, {}, 1.0f}; }
    // The colour at pixel `p`.
    Color At(Vector2 p) const;
};

}  // namespace engine
