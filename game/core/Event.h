#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace game {

// A multicast list of callbacks taking `Args`, like an event that components subscribe to.
// Subscribers may subscribe or unsubscribe while the event is being raised; changes take
// effect from the next Invoke, except that an unsubscribed callback is never called again.
template <typename... Args>
class BasicEvent {
public:
    using Callback = std::function<void(Args...)>;

    // Adds a callback; returns the id that removes it.
    int Subscribe(Callback callback) {
        const int id = nextId_++;
        subscribers_.emplace_back(id, std::move(callback));
        return id;
    }
    void Unsubscribe(int id) {
        std::erase_if(subscribers_, [id](const auto& s) { return s.first == id; });
    }
    bool HasSubscribers() const { return !subscribers_.empty(); }
    // Calls every subscriber once, in subscription order.
    void Invoke(Args... args) const {
        const auto snapshot = subscribers_;
        for (const auto& [id, callback] : snapshot) {
            if (IsSubscribed(id)) callback(args...);
        }
    }

private:
    bool IsSubscribed(int id) const {
        for (const auto& s : subscribers_) {
            if (s.first == id) return true;
        }
        return false;
    }

    std::vector<std::pair<int, Callback>> subscribers_;
    int nextId_ = 1;
};

// An event without arguments.
using Event = BasicEvent<>;

}  // namespace game
