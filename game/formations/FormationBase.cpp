/*
 * Turns one noise sample into an offset that is equal in x and z.
 */
#include "game/formations/FormationBase.h"

#include "engine/core/PerlinNoise.h"

namespace game {

engine::Vector3 FormationBase::GetNoise(engine::Vector3 pos) const {
    const float n = engine::PerlinNoise(pos.x * _noise, pos.z * _noise);
    return engine::Vector3(n, 0.0f, n);
}

}  // namespace game
