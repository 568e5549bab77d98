/*
 * Lays points out as concentric hexagon rings. RingPoints walks one ring, HexagonPoints joins the
 * rings that fit whole within the unit count, and HexagonTotal gives the running totals used both
 * for that limit and for choosing the number of layers. EvaluatePoints wraps the result in a lazy
 * sequence that adds noise as each point is read, while the Generate methods return the bare
 * positions.
 */
#include "game/formations/HexagonFormation.h"

#include <algorithm>
#include <array>

#include "engine/core/PerlinNoise.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

namespace {

constexpr float kSin60 = 0.8660254f;
// The six ring directions, turning from +x towards +z.
constexpr std::array<engine::Vector3, 6> kDirections{
    engine::Vector3(1.0f, 0.0f, 0.0f),  engine::Vector3(0.5f, 0.0f, kSin60),   engine::Vector3(-0.5f, 0.0f, kSin60),
    engine::Vector3(-1.0f, 0.0f, 0.0f), engine::Vector3(-0.5f, 0.0f, -kSin60), engine::Vector3(0.5f, 0.0f, -kSin60)};

// Ring `layer` of a hexagon with the given spacing, at most `remainingUnits` points.
std::vector<engine::Vector3> RingPoints(int layer, int remainingUnits, float spacing) {
    if (layer <= 0) return {};
    if (layer == 1) return {engine::Vector3()};
    const float reach = static_cast<float>(layer - 1);
    // The walk starts on the corner at low x and low z and stores a point after each step, so that
    // corner itself comes last. For layer 3 at spacing 1, reach is 2 and the start is (-1, 0,
    // -1.732); two steps in each of the six directions give 12 points.
    engine::Vector3 p(reach * -0.5f * spacing, 0.0f, reach * -kSin60 * spacing);
    std::vector<engine::Vector3> ring;
    for (const engine::Vector3& direction : kDirections) {
        if (remainingUnits <= 0) continue;
        // Fixed before the inner loop, because remainingUnits falls inside it; the last side may
        // be cut short.
        const int steps = std::min(remainingUnits, layer - 1);
        for (int step = 0; step < steps; ++step) {
            p = p + direction * spacing;
            ring.push_back(p);
            --remainingUnits;
        }
    }
    return ring;
}

// The complete layers 1..layer of a hexagon that fit within `unitCount` points.
std::vector<engine::Vector3> HexagonPoints(int layer, int unitCount, float spacing) {
    std::vector<engine::Vector3> points;
    for (int l = 1; l <= layer; ++l) {
        // For 20 units the totals 1, 7 and 19 pass and 37 stops the loop, which leaves 19 points.
        // A count of 0 or less stops at layer 1 and gives no points.
        if (HexagonFormation::HexagonTotal(l) > unitCount) break;
        const auto remaining = static_cast<int>(unitCount - HexagonFormation::HexagonTotal(l - 1));
        const std::vector<engine::Vector3> ring = RingPoints(l, remaining, spacing);
        points.insert(points.end(), ring.begin(), ring.end());
    }
    return points;
}

}  // namespace

long long HexagonFormation::HexagonTotal(int layers) {
    if (layers <= 0) return 0;
    // Widened before multiplying, since the product would overflow an int at around 27,000 layers.
    const long long l = layers;
    return 3 * l * (l - 1) + 1;
}

int HexagonFormation::CalculateHexagonLayer(int unitCount) {
    // For 8 units the totals 1 and 7 fall short and 19 is enough, so the answer is 3.
    int layer = 1;
    while (HexagonTotal(layer) < unitCount) ++layer;
    return layer;
}

std::vector<engine::Vector3> HexagonFormation::GenerateHexagonFormation(int layer) const {
    return HexagonPoints(layer, _unitCount, _hexagonSpacing);
}

std::vector<engine::Vector3> HexagonFormation::GenerateLayerPositions(int layer, int remainingUnits) const {
    return RingPoints(layer, remainingUnits, _hexagonSpacing);
}

std::vector<engine::Vector3> HexagonFormation::QueueExtraUnits(int unitCount, int unitsInLayer) const {
    const std::vector<engine::Vector3> hexagon = GenerateHexagonFormation(CalculateHexagonLayer(unitsInLayer));
    engine::Vector3 p = hexagon.empty() ? engine::Vector3() : hexagon.back();
    std::vector<engine::Vector3> extra;
    for (int i = unitsInLayer; i < unitCount; ++i) {
        p = p + engine::Vector3(_hexagonSpacing, 0.0f, 0.0f);
        extra.push_back(p);
    }
    return extra;
}

PointSequence HexagonFormation::EvaluatePoints() {
    // The rings are built on the first request, so evaluating costs nothing until read.
    struct Walk {
        int unitCount = 0;
        float spacing = 1.0f;
        float noise = 0.0f;
        float spread = 1.0f;
        bool built = false;
        std::vector<engine::Vector3> points;
        size_t next = 0;
    };
    Walk walk;
    walk.unitCount = _unitCount;
    walk.spacing = _hexagonSpacing;
    walk.noise = _noise;
    walk.spread = Spread;
    // The lambda owns copies of the fields, so later changes to the component do not affect a
    // sequence already handed out.
    return PointSequence([walk]() mutable -> std::optional<engine::Vector3> {
        if (!walk.built) {
            walk.points = HexagonPoints(CalculateHexagonLayer(walk.unitCount), walk.unitCount, walk.spacing);
            walk.built = true;
        }
        if (walk.next >= walk.points.size()) return std::nullopt;
        const engine::Vector3 p = walk.points[walk.next++];
        const float n = engine::PerlinNoise(p.x * walk.noise, p.z * walk.noise);
        // One noise value shifts x and z alike, so a point moves only along the diagonal.
        return p + engine::Vector3(n, 0.0f, n) * walk.spread;
    });
}

void HexagonFormation::Reflect(engine::TypeBuilder<HexagonFormation>& type) {
    ReflectBase(type);
    type.Field("_unitCount", &HexagonFormation::_unitCount)
        .Field("_hexagonSpacing", &HexagonFormation::_hexagonSpacing);
}

}  // namespace game
