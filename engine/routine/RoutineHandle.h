#pragma once

#include <cstdint>

namespace engine {

// A weak handle to a started routine, returned by StartRoutine. Copies are cheap; every copy
// reads as stopped once the routine finishes, is stopped, or its owner is destroyed, and a
// stale handle never reaches a routine started later. The default handle is null.
class RoutineHandle {
public:
    RoutineHandle() = default;

    // True while the routine has neither finished nor been stopped and its owner lives.
    bool IsRunning() const;

    bool operator==(const RoutineHandle&) const = default;

private:
    friend class RoutineScheduler;
    RoutineHandle(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;  // 0 is the null handle
};

}  // namespace engine
