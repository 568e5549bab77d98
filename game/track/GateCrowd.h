#pragma once

namespace game {

// The enemy crowd that stands in a gate section's enemy zone, as the track sees it when it
// places the section: told how many enemies it holds, nothing more. The crowd module
// implements it, so the track lays out sections without knowing how crowds are built.
class GateCrowd {
public:
    virtual ~GateCrowd() = default;

    // Creates `count` enemies in the zone.
    virtual void Init(int count) = 0;
};

}  // namespace game
