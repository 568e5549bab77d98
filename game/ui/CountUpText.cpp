/*
 * Turns elapsed game time into a share of the target number and writes it to a label. CountTo arms
 * a count, Update advances it, and both write through Show.
 */
#include "game/ui/CountUpText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace game {

void CountUpText::CountTo(int value) {
    target_ = value;
    elapsed_ = 0.0f;
    // Zero, a negative value or a duration of zero or less is shown at once; this also keeps
    // Update from dividing by zero.
    counting_ = value > 0 && seconds > 0.0f;
    Show(counting_ ? 0 : value);
}

void CountUpText::Update() {
    if (!counting_) return;
    elapsed_ += engine::Time::DeltaTime();
    const float part = std::min(1.0f, elapsed_ / seconds);
    if (part >= 1.0f) counting_ = false;
    // Rounded down, so a count to 25 shows 12 at its halfway point.
    const double reached = std::floor(static_cast<double>(target_) * static_cast<double>(part));
    Show(counting_ ? static_cast<int>(reached) : target_);
}

void CountUpText::Show(int value) {
    shown_ = value;
    if (engine::Text* text = label.Get()) text->text = prefix + std::to_string(value);
}

void CountUpText::Reflect(engine::TypeBuilder<CountUpText>& type) {
    type.Field("label", &CountUpText::label)
        .Field("prefix", &CountUpText::prefix)
        .Field("seconds", &CountUpText::seconds)
        .Operation("CountTo", &CountUpText::CountTo);
}

}  // namespace game
