#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Identity of a live engine object: a slot of the object table and that slot's generation.
// The zero id is null; an id whose generation no longer matches its slot is dead.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
    size_t operator()(engine::ObjectId id) const noexcept {
        return std::hash<uint64_t>{}((uint64_t{id.generation} << 32) | id.index);
    }
};
