#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class Gate;

// A group of four gates in two rows (list indices 0-1 and 2-3). On its first frame it
// picks the one multiplying gate and one opponent's gate per row, then each gate draws its
// number. Before the run starts, SetGateIcon gives every gate its side's look.
class GateManager : public engine::Component {
public:
    // Dresses every gate of the group for its side (Gate::SetIcon), in list order; called
    // on every group before a run starts.
    void SetGateIcon();

    void Start() override;

    static void Reflect(engine::TypeBuilder<GateManager>& type);

    std::vector<engine::Ref<Gate>> gateList;
};

}  // namespace game
