#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// Small null-safe steps on the interface's widgets, shared by the parts of UIManager. Every
// widget is an editor reference that a scene may leave empty.
namespace game::detail {

// A stage number with at least two digits: 1 gives "01", 105 gives "105".
inline std::string TwoDigits(int number) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", number);
    return buffer;
}

inline void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->text = text;
}

inline void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) { SetShown(object.Get(), shown); }

// Shows or hides a button's own object.
inline void SetShown(engine::Button* button, bool shown) {
    if (button) button->GetGameObject().SetActive(shown);
}

// Adds a run-time click action.
inline void OnClick(engine::Button* button, std::function<void()> action) {
    if (button) button->AddListener(std::move(action));
}

}  // namespace game::detail
