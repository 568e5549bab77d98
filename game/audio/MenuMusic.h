#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

// Plays a music loop while its object is shown (the main menu): the loop starts when the
// object is enabled and stops when it is hidden or destroyed.
class MenuMusic : public engine::Component {
public:
    // The loop's name in the sound bank.
    std::string loop = "menu_loop";

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(engine::TypeBuilder<MenuMusic>& type);
};

}  // namespace game
