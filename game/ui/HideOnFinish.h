#pragma once

#include "engine/scene/Component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

// Hides its object for the rest of the run once the crowd has crossed the finish line. The
// crowd's counter uses it: past the line the walls' numbers and the card count for it, and a
// counter riding above the crowd would sit on them. The scene is reloaded for the next run,
// which shows the object again.
class HideOnFinish final : public engine::Component {
public:
    void Update() override;
    static void Reflect(engine::TypeBuilder<HideOnFinish>& type);
};

}  // namespace game
