/*
 * Keeps callbacks in slots addressed by id - 1: adding takes the most recently freed slot, or
 * grows the deque when none is free, and releasing empties the slot and queues its id.
 */
#include "engine/tween/detail/CallbackStore.h"

namespace engine::detail {

uint32_t CallbackStore::Add(TweenCallback callback) {
    if (!callback) return 0;
    if (!free_.empty()) {
        const uint32_t id = free_.back();
        free_.pop_back();
        slots_[id - 1] = std::move(callback);
        return id;
    }
    slots_.push_back(std::move(callback));
    return static_cast<uint32_t>(slots_.size());
}

void CallbackStore::Call(uint32_t id) {
    if (id == 0 || id > slots_.size()) return;
    TweenCallback& callback = slots_[id - 1];
    if (callback) callback();
}

void CallbackStore::Release(uint32_t id) {
    if (id == 0 || id > slots_.size()) return;
    slots_[id - 1] = nullptr;
    free_.push_back(id);
}

void CallbackStore::Clear() {
    // Swapping with an empty temporary gives the memory back, which clear() need not do.
    std::deque<TweenCallback>().swap(slots_);
    std::vector<uint32_t>().swap(free_);
}

}  // namespace engine::detail
