#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;

// One frame's view of a camera on a target of `width` x `height` pixels: world to view space
// (x right, y up, z ahead, world units) and view space to pixels (rows from the top, as the
// back ends draw). A value type, cheap to copy.
class CameraView {
public:
    CameraView(const Camera& camera, int width, int height);
    // A view from an explicit pose (benchmarks and tools).
    CameraView(Vector3 position, Quaternion rotation, float fieldOfViewDegrees, float nearClip, float farClip,
               int width, int height);

    Vector3 ToView(Vector3 world) const { return inverseRotation_ * (world - position_); }
    // Pixel of a view-space point with z > 0; x from the left, y from the top.
    Vector2 ViewToPixel(Vector3 view) const {
        const float inverseZ = 1.0f / view.z;
        return {halfWidth_ + view.x * pixelsPerUnitAtOne_ * inverseZ,
                halfHeight_ - view.y * pixelsPerUnitAtOne_ * inverseZ};
    }
    // Pixels covered by one world unit at view depth z (> 0).
    float PixelsPerUnit(float z) const { return pixelsPerUnitAtOne_ / z; }
    // Camera position and axes in world space.
    Vector3 Position() const { return position_; }
    Vector3 Right() const { return rotation_ * Vector3::Right(); }
    Vector3 Up() const { return rotation_ * Vector3::Up(); }

    float NearClip() const { return near_; }
    float FarClip() const { return far_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    Vector3 position_;
    Quaternion rotation_;
    Quaternion inverseRotation_;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    int width_ = 1;
    int height_ = 1;
    float halfWidth_ = 0.5f;
    float halfHeight_ = 0.5f;
    float pixelsPerUnitAtOne_ = 1.0f;
};

}  // namespace engine
