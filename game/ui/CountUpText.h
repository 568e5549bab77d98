#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A number that counts up on a label: CountTo shows `prefix` + 0 at once and rises evenly to
// the value over `seconds` of game time (so it halts with the game), ending on the value
// exactly. The completion panel says what a run earned with it.
class CountUpText final : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    std::string prefix = "+";
    float seconds = 0.8f;

    void CountTo(int value);
    // The number on the label now.
    int Shown() const { return shown_; }

    void Update() override;
    static void Reflect(engine::TypeBuilder<CountUpText>& type);

private:
    void Show(int value);

    int target_ = 0;
    int shown_ = 0;
    float elapsed_ = 0.0f;
    bool counting_ = false;
};

}  // namespace game
