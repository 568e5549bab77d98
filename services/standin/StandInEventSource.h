#pragma once

#include <functional>
#include <mutex>
#include <utility>

namespace services {

// What the stand-in ad and banner share: the event handlers the game set and whether the game
// has destroyed the object. Destroying drops the handlers (and what they hold); from then on
// no event reaches the game and new handlers are not kept. The network raises events on its
// own thread while the game sets handlers and destroys on its own, so `mutex_` guards these
// fields and the ones the class built on this adds (read `destroyed_` only under it).
template <typename Events>
class StandInEventSource {
public:
    bool IsDestroyed() const {
        std::lock_guard lock(mutex_);
        return destroyed_;
    }

    // Calls one of the event handlers (on the network's thread); nothing once destroyed. The
    // handlers run outside the lock, so one may set others or destroy the object.
    void Raise(const std::function<void(const Events&)>& raise) const {
        Events events;
        {
            std::lock_guard lock(mutex_);
            if (destroyed_) return;
            events = events_;
        }
        raise(events);
    }

protected:
    // Keeps `events` as the handlers, unless the object is destroyed already.
    void KeepEvents(Events events) {
        std::lock_guard lock(mutex_);
        if (!destroyed_) events_ = std::move(events);
    }

    void MarkDestroyed() {
        std::lock_guard lock(mutex_);
        destroyed_ = true;
        events_ = {};
    }

    mutable std::mutex mutex_;
    bool destroyed_ = false;

private:
    Events events_;
};

}  // namespace services
