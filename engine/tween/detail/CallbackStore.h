#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/tween/TweenTypes.h"

namespace engine::detail {

// The callbacks of every tween and sequence, kept apart from the tween records so that
// those stay small. Slots never move (a deque), so a callback can run in place while it
// creates other tweens; freed slots are reused, so a warm store allocates nothing for
// callbacks small enough for std::function's own buffer. Ids start at 1; 0 means none.
class CallbackStore {
public:
    // Stores `callback` and returns its id; an empty callback gets 0.
    uint32_t Add(TweenCallback callback);
    // Runs the callback with this id in place; 0 does nothing.
    void Call(uint32_t id);
    // Frees the slot (the callback and its captures are destroyed); 0 does nothing.
    void Release(uint32_t id);
    // Destroys every callback and frees the memory.
    void Clear();

private:
    std::deque<TweenCallback> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace engine::detail
