/*
 * Keeps a process-wide list of enabled cameras and projects world points to the screen. OnEnable
 * appends a camera, OnDisable and the destructor remove it, and Main chooses from the list, so its
 * order decides between several candidates. WorldToScreenPoint builds a new CameraView on each
 * call, so it follows the current pose and screen size.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/input/Screen.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/CameraView.h"

namespace engine {

std::vector<Camera*>& Camera::Enabled() {
    // Never destroyed: cameras owned by other statics may leave it during static teardown.
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}

Camera* Camera::Main() {
    for (Camera* camera : Enabled()) {
        if (camera->CompareTag("MainCamera")) return camera;
    }
    return Enabled().empty() ? nullptr : Enabled().front();
}

Camera::~Camera() { Leave(); }

void Camera::OnEnable() {
    // A repeated enable keeps the camera's existing place, so it is never listed twice.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Camera::OnDisable() { Leave(); }

// Erasing an absent camera does nothing, so the destructor may run after OnDisable.
void Camera::Leave() { std::erase(Enabled(), this); }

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
