#pragma once

#include <functional>
#include <optional>

#include "engine/math/Vector3.h"

namespace game {

// A lazy, single-pass sequence of formation points: each point is computed only when the
// sequence is advanced. It cannot be rewound; Reset, and a second begin() once reading has
// started, throw std::logic_error (evaluate the formation again for a fresh sequence).
// Range-for reads it once:  for (Vector3 p : formation.EvaluatePoints()) ...
class PointSequence {
public:
    // Produces the next point, or nothing at the end.
    using Producer = std::function<std::optional<engine::Vector3>()>;

    explicit PointSequence(Producer producer) : producer_(std::move(producer)) {}

    // Computes the next point; false at the end (and on every call after it).
    bool MoveNext();
    // The point the last successful MoveNext computed.
    engine::Vector3 Current() const { return current_; }
    // Always throws: the sequence is single-pass.
    [[noreturn]] void Reset();

    class Iterator {
    public:
        using value_type = engine::Vector3;
        using difference_type = std::ptrdiff_t;
        engine::Vector3 operator*() const { return sequence_->Current(); }
        Iterator& operator++() {
            if (!sequence_->MoveNext()) sequence_ = nullptr;
            return *this;
        }
        bool operator==(const Iterator& other) const { return sequence_ == other.sequence_; }

    private:
        friend class PointSequence;
        explicit Iterator(PointSequence* sequence) : sequence_(sequence) {}
        PointSequence* sequence_;
    };
    // Starts reading; throws std::logic_error if reading had already started.
    Iterator begin();
    Iterator end() { return Iterator(nullptr); }

private:
    Producer producer_;
    engine::Vector3 current_;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace game
