#pragma once

namespace game {

class Obstacle;

// The obstacles' movements. Each starts tweens on the obstacle's transform (or its first
// child, the visible blade of a saw) and returns at once; the tweens run until the scene
// is unloaded.
class MovementPattern {
public:
    // Slams down to world y 1 upright, waits, rises back to its authored height tilted by
    // 30 degrees about z, waits, forever; the first wait (0..1 s) is drawn once.
    static void Stomping_LeftSide(Obstacle& obstacle);
    static void Stomping_RightSide(Obstacle& obstacle);
    // Sweeps world x to the right road edge and back forever, the blade spinning.
    static void MoveHorizontal(Obstacle& obstacle);
    // Circles its authored position at the road's half-width, the blade spinning.
    static void MoveAround(Obstacle& obstacle);
    // Moves once to a random lateral offset within 0.6 of the half-width.
    static void Static(Obstacle& obstacle);

private:
    static void Stomping(Obstacle& obstacle, float tiltDegrees);
    static void SpinBlade(Obstacle& obstacle);
};

}  // namespace game
