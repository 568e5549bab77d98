#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace game {

// The life game's two-stage progress bar: half full once a tribe is chosen, full once a
// job of the completed tribe is chosen, with a marker per stage (empty, in progress with
// the target's icon, completed with its icon). Set once on its first frame from the
// life-game data of that moment.
class CurrentStageProcessPanel : public engine::Component {
public:
    void Start() override;

    static void Reflect(engine::TypeBuilder<CurrentStageProcessPanel>& type);

    // Editor references. Each marker has three children: 0 empty, 1 in progress, 2 completed.
    engine::Ref<engine::Image> processFill;
    engine::Ref<engine::Transform> firstStage;
    engine::Ref<engine::Transform> secondStage;

private:
    void SetStaegProcess();
};

}  // namespace game
