#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

template <typename T>
class TypeBuilder;

// A perspective view from its object's position and rotation, looking along the object's
// forward (+z) axis with its up (+y) axis up; the object's scale is ignored. The renderer
// draws the scene from Camera::Main() over the whole screen.
class Camera final : public Component {
public:
    // Vertical field of view, degrees.
    float fieldOfView = 60.0f;
    // Nearest and farthest drawn distances along the view axis, world units.
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    // Fills the screen when no sky is set (RenderSettings).
    Color backgroundColor{0.49f, 0.75f, 0.98f, 1.0f};

    // The first enabled camera of an active object tagged "MainCamera", else the first
    // enabled camera, else nullptr ("first" in the order they were enabled).
    static Camera* Main();

    // Screen position of a world point: x, y in pixels from the bottom-left corner of the
    // screen (Screen::Width() x Screen::Height()), z the distance in front of the camera along
    // its view axis in world units (negative behind the camera, where x, y mean nothing).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Width over height of the screen.
    static float Aspect();

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Camera>& type);

private:
    // Enabled cameras on active objects, in the order they were enabled.
    static std::vector<Camera*>& Enabled();
    void Leave();
};

}  // namespace engine
