/*
 * Works out once per view the constants that projecting a point needs, so that the header's inline
 * functions only have to rotate, scale and divide by depth.
 */
#include "engine/render/CameraView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace engine {

CameraView::CameraView(const Camera& camera, int width, int height)
    : CameraView(camera.GetTransform().GetPosition(), camera.GetTransform().GetRotation(), camera.fieldOfView,
                 camera.nearClip, camera.farClip, width, height) {}

// The inverse is taken from the already normalized rotation_, which relies on rotation_ being
// declared before it. The lower limits keep near_ above zero and the picture at least one pixel
// each way.
CameraView::CameraView(Vector3 position, Quaternion rotation, float fieldOfViewDegrees, float nearClip, float farClip,
                       int width, int height)
    : position_(position),
      rotation_(rotation.Normalized()),
      inverseRotation_(rotation_.Inverse()),
      near_(std::max(nearClip, 1e-4f)),
      far_(farClip),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)) {
    halfWidth_ = static_cast<float>(width_) * 0.5f;
    halfHeight_ = static_cast<float>(height_) * 0.5f;
    // Clamping keeps the half angle's tangent positive and finite. With 60 degrees and 1080 rows,
    // 540 / tan(30°) gives about 935 pixels per unit at depth 1.
    const float fov = std::clamp(fieldOfViewDegrees, 1.0f, 179.0f);
    // The vertical field of view spans the screen height; pixels are square.
    pixelsPerUnitAtOne_ = halfHeight_ / std::tan(fov * std::numbers::pi_v<float> / 360.0f);
}

}  // namespace engine
