#pragma once

#include "game/core/Event.h"

namespace game {

// A value that raises OnValueChanged after each write that changes it. Writes of an equal
// value do nothing, so per-frame writes of an unchanged count cost no subscriber work.
// Subscribers read the new value through Value(); the event carries no arguments.
template <typename T>
class ObservableProperty {
public:
    // Starts at `initial` without raising the event.
    explicit ObservableProperty(T initial = T{}) : value_(initial) {}

    const T& Value() const { return value_; }
    void SetValue(T value) {
        if (value_ == value) return;
        value_ = value;
        if (OnValueChanged.HasSubscribers()) OnValueChanged.Invoke();
    }

    Event OnValueChanged;

private:
    T value_;
};

}  // namespace game
