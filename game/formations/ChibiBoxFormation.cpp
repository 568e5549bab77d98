/*
 * Lays units out on a grid and hands the points out lazily. EvaluatePoints sizes the grid and
 * copies the settings into a small walker, which the returned sequence then owns and advances by
 * one point per request.
 */
#include "game/formations/ChibiBoxFormation.h"

#include <cmath>

#include "engine/core/PerlinNoise.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

namespace {

// The walk over the grid, one cell per call, as the sequence asks for points.
struct BoxWalk {
    int count = 0;
    int rows = 0;
    int columns = 0;
    bool hollow = false;
    float nthOffset = 0.0f;
    float noise = 0.0f;
    float spread = 1.0f;
    int x = 0;
    int z = 0;

    bool IsInterior(int cellX, int cellZ) const {
        return cellZ != 0 && cellZ != rows - 1 && cellX != 0 && cellX != columns - 1;
    }
    // Moves to the next column once the current one is used up (or holds no more units).
    bool NextCell() {
        while (x < columns) {
            // Index x + z * columns numbers the cells row by row although the walk goes column by
            // column. With 5 units there are 3 rows and 2 columns: column 0 holds indices 0, 2, 4
            // and column 1 holds 1 and 3, as index 5 is out of range.
            if (z < rows && x + z * columns < count) return true;
            ++x;
            z = 0;
        }
        return false;
    }
    std::optional<engine::Vector3> Next() {
        while (NextCell()) {
            const int cellX = x;
            const int cellZ = z;
            ++z;
            // Skipped cells are not made up for elsewhere, so a hollow box of 9 units yields 8
            // points. z has already advanced, which keeps this loop moving.
            if (hollow && IsInterior(cellX, cellZ)) continue;
            const float middleX = static_cast<float>(columns) * 0.5f;
            const float middleZ = static_cast<float>(rows) * 0.5f;
            const float px = static_cast<float>(cellX) + (cellZ % 2 == 1 ? nthOffset : 0.0f) - middleX;
            const float pz = static_cast<float>(cellZ) - middleZ;
            const float n = engine::PerlinNoise(px * noise, pz * noise);
            return engine::Vector3((px + n) * spread, 0.0f, (pz + n) * spread);
        }
        return std::nullopt;
    }
};

}  // namespace

PointSequence ChibiBoxFormation::EvaluatePoints() {
    BoxWalk walk;
    walk.count = _unitCount;
    // For 0 or fewer units the grid stays 0 by 0 and the walk ends at once; the division by rows
    // is never reached.
    if (_unitCount > 0) {
        walk.rows = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(_unitCount))));
        walk.columns = static_cast<int>(std::ceil(static_cast<float>(_unitCount) / static_cast<float>(walk.rows)));
    }
    walk.hollow = _hollow;
    walk.nthOffset = _nthOffset;
    walk.noise = _noise;
    walk.spread = Spread;
    return PointSequence([walk]() mutable { return walk.Next(); });
}

void ChibiBoxFormation::Reflect(engine::TypeBuilder<ChibiBoxFormation>& type) {
    ReflectBase(type);
    type.Field("_unitCount", &ChibiBoxFormation::_unitCount)
        .Field("_hollow", &ChibiBoxFormation::_hollow)
        .Field("_nthOffset", &ChibiBoxFormation::_nthOffset)
        .Property("UnitCount", &ChibiBoxFormation::UnitCount);
}

}  // namespace game
