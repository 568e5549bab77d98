#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine::detail {

// Waypoints of the path tweens. A slot keeps its buffers when it is freed, so a warm store
// allocates nothing for paths no longer than earlier ones. Ids start at 1; 0 means none.
class PathStore {
public:
    // Stores `points` (copied) and returns the slot id.
    uint32_t Add(std::span<const Vector3> points);
    // Puts `start` before the waypoints and measures the polyline; called once, when the
    // tween starts.
    void SetStart(uint32_t id, Vector3 start);
    // Length of the polyline in world units (0 before SetStart).
    float Length(uint32_t id) const;
    // The point at fraction `s` (clamped to 0..1) of the length along the polyline.
    Vector3 PointAt(uint32_t id, float s) const;
    // Last point minus first point: what an incremental loop adds.
    Vector3 Offset(uint32_t id) const;
    void Release(uint32_t id);
    void Clear();

private:
    struct Path {
        std::vector<Vector3> points;  // start first once the tween has started
        std::vector<float> distance;  // from the start to each point along the line
        bool measured = false;
    };
    std::vector<Path> paths_;
    std::vector<uint32_t> free_;
};

}  // namespace engine::detail
