/*
 * Stores one 32-bit row per layer and writes each change to both rows of the pair, so a lookup
 * reads just one.
 */
#include "engine/physics/LayerMatrix.h"

#include "engine/core/Log.h"

namespace engine {

void LayerMatrix::SetIgnored(int layerA, int layerB, bool ignore) {
    if (!IsValidLayer(layerA) || !IsValidLayer(layerB)) {
        Log::Error("Physics layers are 0..31; cannot change the pair {0} and {1}.", layerA, layerB);
        return;
    }
    const auto a = static_cast<size_t>(layerA);
    const auto b = static_cast<size_t>(layerB);
    // For layers 3 and 5, bit 5 of row 3 and bit 3 of row 5 change; a layer paired with itself
    // touches a single bit.
    const uint32_t bitA = 1u << layerA;
    const uint32_t bitB = 1u << layerB;
    if (ignore) {
        ignored_[a] |= bitB;
        ignored_[b] |= bitA;
    } else {
        ignored_[a] &= ~bitB;
        ignored_[b] &= ~bitA;
    }
}

bool LayerMatrix::IsIgnored(int layerA, int layerB) const {
    if (!IsValidLayer(layerA) || !IsValidLayer(layerB)) return false;
    return (ignored_[static_cast<size_t>(layerA)] >> layerB) & 1u;
}

}  // namespace engine
