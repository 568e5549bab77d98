/*
 * Stores waypoint lists in reusable slots and samples them by travelled length. Adding a path
 * reserves its first point for the start; setting the start fills that in and builds running
 * distances, which the length and point queries then read.
 */
#include "engine/tween/detail/PathStore.h"

#include <algorithm>

#include "engine/math/MathUtil.h"

namespace engine::detail {

uint32_t PathStore::Add(std::span<const Vector3> points) {
    uint32_t id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        paths_.emplace_back();
        id = static_cast<uint32_t>(paths_.size());
    }
    Path& path = paths_[id - 1];
    path.points.clear();
    path.points.reserve(points.size() + 1);
    path.points.push_back(Vector3::Zero());  // the start, filled in by SetStart
    path.points.insert(path.points.end(), points.begin(), points.end());
    path.distance.clear();
    path.distance.reserve(path.points.size());
    // A reused slot still says true from its previous path, while its distances have just been
    // emptied.
    path.measured = false;
    return id;
}

void PathStore::SetStart(uint32_t id, Vector3 start) {
    Path& path = paths_[id - 1];
    path.points.front() = start;
    path.distance.clear();
    float travelled = 0.0f;
    path.distance.push_back(0.0f);
    // Points (0,0,0), (3,0,0), (3,4,0) give distances 0, 3, 7.
    for (size_t i = 1; i < path.points.size(); ++i) {
        travelled += Distance(path.points[i - 1], path.points[i]);
        path.distance.push_back(travelled);
    }
    path.measured = true;
}

float PathStore::Length(uint32_t id) const {
    const Path& path = paths_[id - 1];
    return path.measured ? path.distance.back() : 0.0f;
}

Vector3 PathStore::PointAt(uint32_t id, float s) const {
    const Path& path = paths_[id - 1];
    if (!path.measured || path.points.size() == 1) return path.points.front();
    const float total = path.distance.back();
    // Tested before the zero-length case, so a path whose points all coincide still finishes on
    // its last point.
    if (s >= 1.0f) return path.points.back();
    if (s <= 0.0f || total <= 0.0f) return path.points.front();
    const float wanted = s * total;
    // First point lying beyond the wanted distance ends the segment that holds it.
    const auto after = std::upper_bound(path.distance.begin(), path.distance.end(), wanted);
    const size_t i = static_cast<size_t>(after - path.distance.begin());
    // With s just below 1 the product can round up to total, and then no distance lies beyond it.
    if (i >= path.points.size()) return path.points.back();
    // The first distance is 0 and never exceeds wanted, so i is at least 1. For distances 0, 3, 7
    // and s = 0.5, wanted is 3.5, i is 2 and t is 0.5 / 4 = 0.125.
    const float segment = path.distance[i] - path.distance[i - 1];
    const float t = segment > 0.0f ? (wanted - path.distance[i - 1]) / segment : 1.0f;
    return LerpUnclamped(path.points[i - 1], path.points[i], t);
}

Vector3 PathStore::Offset(uint32_t id) const {
    const Path& path = paths_[id - 1];
    return path.points.back() - path.points.front();
}

void PathStore::Release(uint32_t id) {
    if (id == 0 || id > paths_.size()) return;
    free_.push_back(id);
}

void PathStore::Clear() {
    std::vector<Path>().swap(paths_);
    std::vector<uint32_t>().swap(free_);
}

}  // namespace engine::detail
