#pragma once

#include "game/core/FindInScene.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace game {

// What the character pickers and the life-game data ask of the player's crowd: to dress
// its runners and to show its finish card. The crowd module implements it; progression
// reaches the scene's crowd through Find() and never includes the crowd itself.
class RunnerCrowd {
public:
    virtual ~RunnerCrowd() = default;

    // The first crowd among the active objects of the loaded scenes; nullptr when there is
    // none, and then nothing changes.
    static RunnerCrowd* Find() { return FindInScene<RunnerCrowd>(); }

    // Dresses every runner, and the runner template, in `chibiSprite`.
    virtual void ChangeRunner(engine::Sprite* chibiSprite, bool withAnimation) = 0;
    // The finish card's scene object; null when the scene has none.
    virtual engine::GameObject* GetCard() const = 0;
};

}  // namespace game
