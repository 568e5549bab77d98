/*
 * Keeps its own angle, read from the transform at Start and written back at each Update. Click
 * flips the sign of the speed, which the next Update picks up. The label is rewritten only at
 * Start and on a click.
 */
#include "app/demo/DemoSpinner.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Transform.h"

namespace app {

void DemoSpinner::Reflect(engine::TypeBuilder<DemoSpinner>& type) {
    type.Field("degreesPerSecond", &DemoSpinner::degreesPerSecond)
        .Field("label", &DemoSpinner::label)
        .Field("labelFormat", &DemoSpinner::labelFormat)
        .Property("clicks", &DemoSpinner::Clicks)
        .Property("angle", &DemoSpinner::Angle)
        .Operation("Click", &DemoSpinner::Click)
        .Operation("SetSpeed", &DemoSpinner::SetSpeed);
}

void DemoSpinner::Start() {
    angle_ = GetTransform().GetLocalEulerAngles().y;
    RefreshLabel();
}

void DemoSpinner::Update() {
    // 350 plus 18 wraps to 8. fmod keeps the sign, so 10 minus 18 gives -8, which the next line
    // lifts to 352.
    angle_ = std::fmod(angle_ + degreesPerSecond * engine::Time::DeltaTime(), 360.0f);
    if (angle_ < 0.0f) angle_ += 360.0f;
    // Read afresh so that x and z keep what others set.
    engine::Vector3 euler = GetTransform().GetLocalEulerAngles();
    euler.y = angle_;
    GetTransform().SetLocalEulerAngles(euler);
}

void DemoSpinner::Click() {
    ++clicks_;
    degreesPerSecond = -degreesPerSecond;
    RefreshLabel();
    engine::Log::Info("Demo spinner clicked {0} times.", clicks_);
}

void DemoSpinner::RefreshLabel() const {
    if (engine::Text* text = label.Get()) text->text = engine::Log::Format(labelFormat, {std::to_string(clicks_)});
}

}  // namespace app
