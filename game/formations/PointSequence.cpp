/*
 * Pulls points from a producer one at a time. Calling begin() already computes the first point,
 * and a finished sequence drops its producer and stays finished.
 */
#include "game/formations/PointSequence.h"

#include <stdexcept>

namespace game {

bool PointSequence::MoveNext() {
    started_ = true;
    if (finished_) return false;
    std::optional<engine::Vector3> next = producer_();
    if (!next) {
        finished_ = true;
        producer_ = nullptr;  // lets go of what the producer captured
        return false;
    }
    current_ = *next;
    return true;
}

void PointSequence::Reset() {
    throw std::logic_error(
        "A formation's point sequence is single-pass and cannot restart; evaluate the formation again.");
}

PointSequence::Iterator PointSequence::begin() {
    // An earlier direct MoveNext also counts as started, so its point cannot be skipped unnoticed.
    if (started_) Reset();
    return MoveNext() ? Iterator(this) : end();
}

}  // namespace game
