#pragma once

#include "game/formations/FormationBase.h"

namespace game {

// A box of units: about √n rows and enough columns for n, centred on whole cells, filled
// column by column with rows from the low z up (the last row only at its low-x end). Odd
// rows shift sideways by `_nthOffset`; a hollow box leaves out the interior cells.
// Positions and noise are both scaled by Spread.
class ChibiBoxFormation : public FormationBase {
public:
    ChibiBoxFormation() { Spread = 1.0f; }

    PointSequence EvaluatePoints() override;

    int UnitCount() const { return _unitCount; }
    void SetUnitCount(int count) { _unitCount = count; }

    static void Reflect(engine::TypeBuilder<ChibiBoxFormation>& type);

    // Points wanted; 0 or less gives none.
    int _unitCount = 1;
    bool _hollow = false;
    // Sideways (x) shift of every odd-numbered row.
    float _nthOffset = 0.0f;
};

}  // namespace game
