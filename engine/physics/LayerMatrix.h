#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Which pairs of the 32 physics layers may meet; all of them at first. The matrix is
// symmetric: ignoring (a, b) ignores (b, a).
class LayerMatrix {
public:
    static constexpr int kLayerCount = 32;

    static bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
    // Switches the pair off (ignore) or on; layers outside 0..31 are refused with a logged error.
    void SetIgnored(int layerA, int layerB, bool ignore);
    // False for layers outside 0..31.
    bool IsIgnored(int layerA, int layerB) const;
    // Every pair may meet again.
    void Clear() { ignored_.fill(0); }
    bool operator==(const LayerMatrix&) const = default;

private:
    std::array<uint32_t, kLayerCount> ignored_{};  // bit b of row a: layers a and b never meet
};

}  // namespace engine
