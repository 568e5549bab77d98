#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class Gate;

// A group of four gates in two rows (list indices 0-1 and 2-3). On its first frame it
// picks the one multiplying gate and one opponent's gate per row, then each gate draws its
// number.
class GateManager : public engine::Component {
public:
    void Start() override;

    static void Reflect(engine::TypeBuilder<GateManager>& type);

    std::vector<engine::Ref<Gate>> gateList;
};

}  // namespace game
