#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/routine/Waits.h"

namespace game {

// Reusable wait objects for timed routines, so a routine that waits for the same duration
// again and again gets the same object and only the first request allocates.
class YieldInstructionCache {
public:
    // Key comparison of the duration cache: IEEE equality (0.5 matches 0.5, NaN nothing).
    struct FloatComparer {
        bool operator()(float a, float b) const { return a == b; }
        size_t operator()(float key) const { return std::hash<float>{}(key); }
    };

    // The shared end-of-frame and next-physics-step waits.
    static inline engine::EndOfFrame WaitForEndOfFrame{};
    static inline engine::WaitForFixedUpdate WaitForFixedUpdate{};

    // The wait object for `seconds` of game time, created on first request.
    static const engine::WaitForSeconds& WaitForSeconds(float seconds) {
        const auto found = _timeInterval.find(seconds);
        if (found != _timeInterval.end()) return *found->second;
        auto wait = std::make_unique<engine::WaitForSeconds>(seconds);
        const engine::WaitForSeconds& ref = *wait;
        _timeInterval.emplace(seconds, std::move(wait));
        return ref;
    }

    // Entries in the duration cache (it is never trimmed).
    static size_t CachedCount() { return _timeInterval.size(); }

private:
    static inline std::unordered_map<float, std::unique_ptr<engine::WaitForSeconds>, FloatComparer, FloatComparer>
        _timeInterval;
};

}  // namespace game
