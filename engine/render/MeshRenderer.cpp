#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/UnitMesh.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr Color kNoMaterialColor{0.8f, 0.8f, 0.82f, 1.0f};
constexpr int kMaxFaceCorners = 24;

Vector3 LightDirection() {
    // From above, a little to the right and from the camera's side of the road.
    static const Vector3 toLight = Vector3{0.3f, 1.0f, -0.5f}.Normalized();
    return toLight;
}

// Turns the mesh's local face normals into world normals. Made once per mesh and frame: the
// world scale and rotation come from walking up the parents.
struct NormalToWorld {
    explicit NormalToWorld(const Transform& transform)
        : scale(transform.GetLossyScale()), rotation(transform.GetRotation()) {}

    Vector3 operator()(Vector3 localNormal) const {
        const auto safe = [](float v) { return std::abs(v) < 1e-6f ? 1e-6f : v; };
        // Normals transform by the inverse scale, then the rotation.
        const Vector3 scaled{localNormal.x / safe(scale.x), localNormal.y / safe(scale.y), localNormal.z / safe(scale.z)};
        return (rotation * scaled).Normalized();
    }

    Vector3 scale;
    Quaternion rotation;
};

}  // namespace

MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

Material& MeshRenderer::GetMaterial() {
    if (!instance_) {
        if (Material* shared = sharedMaterial.Get()) {
            instance_ = shared->Clone();
        } else {
            instance_ = std::make_unique<Material>("Default (Instance)", Color::White());
        }
    }
    return *instance_;
}

void MeshRenderer::SetSharedMaterial(Material* material) {
    sharedMaterial = Ref<Material>(material);
    instance_.reset();
}

const Material* MeshRenderer::DrawnMaterial() const { return instance_ ? instance_.get() : sharedMaterial.Get(); }

float MeshRenderer::FaceBrightness(Vector3 normal) { return 0.62f + 0.38f * std::max(0.0f, Dot(normal, LightDirection())); }

void MeshRenderer::Collect(RenderContext& context) const {
    const Material* material = DrawnMaterial();
    const Color base = material ? material->color : kNoMaterialColor;
    if (base.a <= 0.0f) return;
    const Transform& transform = GetTransform();
    const Matrix4x4& toWorld = transform.LocalToWorldMatrix();
    const UnitMesh& mesh = UnitMesh::Of(shape);
    const Vector3 eye = context.View().Position();
    const NormalToWorld toWorldNormal(transform);
    Vector3 corners[kMaxFaceCorners];
    for (const UnitMesh::Face& face : mesh.faces) {
        Vector3 center = Vector3::Zero();
        for (int i = 0; i < face.cornerCount; ++i) {
            corners[i] = toWorld.MultiplyPoint3x4(mesh.positions[mesh.corners[face.firstCorner + i]]);
            center += corners[i];
        }
        center = center / static_cast<float>(face.cornerCount);
        Vector3 normal = toWorldNormal(face.normal);
        const bool facesCamera = Dot(normal, center - eye) < 0.0f;
        if (!facesCamera) {
            if (!face.doubleSided) continue;
            normal = -normal;
        }
        const float light = FaceBrightness(normal);
        const Color shaded{base.r * light, base.g * light, base.b * light, base.a};
        context.AddWorldPolygon(corners, nullptr, face.cornerCount, shaded, 0, sortingOrder);
    }
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& type) {
    type.Field("shape", &MeshRenderer::shape)
        .Field("material", &MeshRenderer::sharedMaterial)
        .Field("sortingOrder", &MeshRenderer::sortingOrder)
        .Operation("GetMaterial", &MeshRenderer::GetMaterial);
}

}  // namespace engine
