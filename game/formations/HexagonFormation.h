#pragma once

#include <vector>

#include "game/formations/FormationBase.h"

namespace game {

// Concentric hexagonal rings around a centre point, `_hexagonSpacing` apart. A full hexagon
// of L layers holds 3·L·(L−1) + 1 points (1, 7, 19, 37, ...); the sequence holds the largest
// full hexagon within `_unitCount`, so a count between two of those numbers gets fewer
// points than units. Spread scales only the noise, not the positions.
class HexagonFormation : public FormationBase {
public:
    HexagonFormation() { Spread = 1.0f; }

    PointSequence EvaluatePoints() override;

    static void Reflect(engine::TypeBuilder<HexagonFormation>& type);

    int _unitCount = 20;
    // Distance between neighbouring points, in world units.
    float _hexagonSpacing = 1.0f;

    // Points in a full hexagon of `layers` layers (0 for 0 or fewer layers).
    static long long HexagonTotal(int layers);
    // The smallest layer count L >= 1 whose full hexagon holds at least `unitCount` points.
    static int CalculateHexagonLayer(int unitCount);
    // The complete layers 1..layer that fit within `_unitCount`, centre first.
    std::vector<engine::Vector3> GenerateHexagonFormation(int layer) const;
    // Ring `layer` (the centre for 1): up to `remainingUnits` points walked side by side from
    // the corner at (−x, −z), ending on that corner when complete; none for layer 0 or less.
    std::vector<engine::Vector3> GenerateLayerPositions(int layer, int remainingUnits) const;
    // unitCount − unitsInLayer points in a line along +x, one spacing apart, continuing from
    // the last point of the hexagon built for `unitsInLayer` (from the centre if it is empty).
    std::vector<engine::Vector3> QueueExtraUnits(int unitCount, int unitsInLayer) const;
};

}  // namespace game
