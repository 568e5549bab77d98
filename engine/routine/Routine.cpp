/*
 * Keeps a coroutine frame under one owner: a non-null handle means this object must destroy it, so
 * every move nulls the source through Release.
 */
#include "engine/routine/Routine.h"

#include <utility>

namespace engine {

Routine::Routine(Routine&& other) noexcept : frame_(other.Release()) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (frame_) frame_.destroy();
        frame_ = other.Release();
    }
    return *this;
}

Routine::~Routine() {
    if (frame_) frame_.destroy();
}

std::coroutine_handle<RoutinePromise> Routine::Release() { return std::exchange(frame_, nullptr); }

}  // namespace engine
