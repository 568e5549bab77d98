/*
 * Start chooses the special gates of a group, sets their flags and only then lets each gate draw
 * its number, because the range depends on those flags. SetGateIcon relies on the sides and
 * numbers fixed there, so it has to run after Start.
 */
#include "game/track/GateManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/track/Gate.h"

namespace game {

void GateManager::Start() {
    // Draw order matters for replays: the multiplying gate first, then both rows.
    const int m = engine::Random::Range(0, static_cast<int>(gateList.size()));
    const int a = engine::Random::Range(0, 100);
    const int b = engine::Random::Range(0, 100);
    if (gateList.size() < 4) {
        engine::Log::Error("A gate group needs four gates; {0} has {1}.", GetGameObject().GetName(),
                           static_cast<int>(gateList.size()));
        return;
    }
    // The whole list is checked before a flag is written, so a group with a missing gate is not
    // left half configured.
    for (auto& gate : gateList) {
        if (!gate) {
            engine::Log::Error("A gate of group {0} is missing.", GetGameObject().GetName());
            return;
        }
    }
    gateList[static_cast<size_t>(m)]->multiply = true;
    // The remainder picks one gate per row: a = 37 and b = 64 mark gates 1 and 2. The multiplying
    // gate may be one of them, and then it divides.
    gateList[static_cast<size_t>(a % 2)]->isOpposite = true;
    gateList[static_cast<size_t>(b % 2 + 2)]->isOpposite = true;
    for (auto& gate : gateList) gate->InitialSetting();
}

void GateManager::SetGateIcon() {
    for (auto& gate : gateList) {
        if (Gate* g = gate.Get()) g->SetIcon();
    }
}

void GateManager::Reflect(engine::TypeBuilder<GateManager>& type) {
    type.Field("gateList", &GateManager::gateList).Operation("SetGateIcon", &GateManager::SetGateIcon);
}

}  // namespace game
