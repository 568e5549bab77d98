/*
 * Works out where everything stands first and creates objects afterwards. PropSpots and BankSpots
 * only compute lists, hashing the seed, a running index and a channel number for each property, so
 * adding a channel leaves the other values unchanged. Start hands each method the size of a
 * template list, and Plant looks up spot.prop in that same list, so spots must be planted with the
 * list they were computed for.
 */
#include "game/track/RoadScenery.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {
namespace {

// A well-mixed 0..1 value for (seed, index, channel): the same every run.
float Hash01(int seed, int index, int channel) {
    // Going through uint32_t gives negative inputs a defined 32-bit pattern without sign
    // extension, and the unsigned products wrap instead of overflowing.
    uint64_t x = static_cast<uint64_t>(static_cast<uint32_t>(seed)) * 0x9E3779B97F4A7C15ull;
    x ^= static_cast<uint64_t>(static_cast<uint32_t>(index)) * 0xBF58476D1CE4E5B9ull;
    x ^= static_cast<uint64_t>(static_cast<uint32_t>(channel)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    x *= 0xD6E8FEB86659FD93ull;
    x ^= x >> 32;
    // The low 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and 1 is
    // never reached.
    return static_cast<float>(x & 0xFFFFFF) / static_cast<float>(0x1000000);
}

float Between(float a, float b, float t) { return a + (b - a) * t; }

// Steps from `from` to `to` by `step`, never more than kMostSpots of them: authored numbers
// (a tiny step, a step lost in a large coordinate) cannot plant without bound.
int StepCount(float from, float to, float step) {
    // Written as negated comparisons so that NaN also yields no steps.
    if (!(step > 0.0f) || !(to > from)) return 0;
    // Rounding up covers a last partial step. From -15 to 420 by 5 gives 87 steps, the last at
    // 415; `to` itself gets none.
    const float steps = std::ceil((to - from) / step);
    // Compared as floats before the cast, because converting a float too large for int is
    // undefined.
    return steps < static_cast<float>(RoadScenery::kMostSpots) ? static_cast<int>(steps) : RoadScenery::kMostSpots;
}

}  // namespace

std::vector<RoadScenery::Spot> RoadScenery::PropSpots(int propCount) const {
    std::vector<Spot> spots;
    if (propCount <= 0) return spots;
    const int steps = StepCount(from, to, spacing);
    int index = 0;
    for (int step = 0; step < steps; ++step) {
        const float z = from + static_cast<float>(step) * spacing;
        // The index advances for each side, not each step, so the two sides draw different values:
        // step 3 uses indices 6 and 7.
        for (int side = 0; side < 2; ++side, ++index) {
            const engine::Vector2 band = side == 0 ? leftBand : rightBand;
            // A hash of 0.5 in the band 6.5 to 16 gives 11.25, which becomes x = -11.25 on the
            // left.
            const float distance = Between(band.x, band.y, Hash01(seed, index, 0));
            // The hash is stretched to -1..1, so jitter 0.4 with spacing 5 strays by up to 2
            // either way and neighbours on one side keep their order.
            const float along = z + (Hash01(seed, index, 1) - 0.5f) * 2.0f * jitter * spacing;
            // With 3 templates a hash of 0.7 gives 2.1, so template 2. The modulo keeps the index
            // in range however the product rounds.
            const int prop = static_cast<int>(Hash01(seed, index, 2) * static_cast<float>(propCount)) % propCount;
            const float scale = 1.0f + (Hash01(seed, index, 3) - 0.5f) * 2.0f * sizeJitter;
            spots.push_back({prop, {side == 0 ? -distance : distance, 0.0f, along}, scale});
        }
    }
    return spots;
}

std::vector<RoadScenery::Spot> RoadScenery::BankSpots(int propCount) const {
    std::vector<Spot> spots;
    if (propCount <= 0 || !(bankX > 0.0f)) return spots;
    const int steps = StepCount(from, to, bankSpacing);
    for (int index = 0; index < steps; ++index) {
        const float z = from + static_cast<float>(index) * bankSpacing;
        // seed + 1 gives the bank values of its own, apart from the props'. The stray is not
        // doubled here: jitter 0.4 with spacing 4 moves a prop by at most 0.8.
        const float along = z + (Hash01(seed + 1, index, 1) - 0.5f) * jitter * bankSpacing;
        const int prop = static_cast<int>(Hash01(seed + 1, index, 2) * static_cast<float>(propCount)) % propCount;
        const float scale = 1.0f + (Hash01(seed + 1, index, 3) - 0.5f) * 2.0f * sizeJitter;
        // The bank lies on the positive x side, and its props stand up to 0.4 beyond bankX.
        spots.push_back({prop, {bankX + Hash01(seed + 1, index, 0) * 0.4f, 0.0f, along}, scale});
    }
    return spots;
}

void RoadScenery::Start() {
    Plant(props, PropSpots(static_cast<int>(props.size())));
    Plant(bankProps, BankSpots(static_cast<int>(bankProps.size())));
}

void RoadScenery::Plant(const std::vector<engine::Ref<engine::GameObject>>& templates, const std::vector<Spot>& spots) {
    for (const Spot& spot : spots) {
        const engine::GameObject* original = templates[static_cast<size_t>(spot.prop)].Get();
        // An empty template entry leaves its spots bare; the other spots do not shift to fill
        // them.
        if (!original) continue;
        engine::GameObject& copy = engine::Instantiate(*original, &GetTransform());
        engine::Transform& t = copy.GetTransform();
        t.SetLocalPosition(spot.position);
        t.SetLocalScale(t.GetLocalScale() * spot.scale);
    }
}

void RoadScenery::Reflect(engine::TypeBuilder<RoadScenery>& type) {
    type.Field("props", &RoadScenery::props)
        .Field("bankProps", &RoadScenery::bankProps)
        .Field("from", &RoadScenery::from)
        .Field("to", &RoadScenery::to)
        .Field("spacing", &RoadScenery::spacing)
        .Field("jitter", &RoadScenery::jitter)
        .Field("leftBand", &RoadScenery::leftBand)
        .Field("rightBand", &RoadScenery::rightBand)
        .Field("bankX", &RoadScenery::bankX)
        .Field("bankSpacing", &RoadScenery::bankSpacing)
        .Field("seed", &RoadScenery::seed)
        .Field("sizeJitter", &RoadScenery::sizeJitter);
}

}  // namespace game
