#include "engine/render/Camera.h"

#include "engine/input/Screen.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/CameraView.h"
#include "engine/scene/SceneManager.h"

namespace engine {

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* camera : SceneManager::FindObjectsOfType<Camera>()) {
        if (!camera->IsEnabled()) continue;
        if (camera->CompareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const CameraView view(*this, Screen::Width(), Screen::Height());
    const Vector3 local = view.ToView(world);
    const Vector2 pixel = view.ViewToPixel(local);
    // ViewToPixel counts rows from the top like the back end; callers want bottom-left.
    return {pixel.x, static_cast<float>(Screen::Height()) - pixel.y, local.z};
}

float Camera::Aspect() { return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()); }

void Camera::Reflect(TypeBuilder<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace engine
