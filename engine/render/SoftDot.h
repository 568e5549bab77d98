#pragma once

namespace engine {

class Sprite;

// The picture particles are drawn with: a white disc, solid in its middle half and fading
// smoothly to nothing at its rim, tinted by each particle's colour.
class SoftDot {
public:
    // Made by code on first use; lives for the process.
    static const Sprite& Picture();
    // How much wider than a particle's size the picture is drawn, so the solid part of the
    // disc covers about what a square of that size did.
    static constexpr float kDrawnScale = 1.35f;
};

}  // namespace engine
