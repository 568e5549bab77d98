/*
 * Turns a unit solid into flat-shaded world polygons and hands them to the render context. Collect
 * picks the material, moves each face into world space, skips those turned from the eye and shades
 * the rest by one brightness per face. Faces of a striped material go through AddStriped instead,
 * which cuts them along the mesh's local z before transforming them. The material comes from the
 * renderer's own instance when GetMaterial has made one, otherwise from the shared reference.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Material.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/RenderContext.h"
#include "engine/render/UnitMesh.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr Color kNoMaterialColor{0.8f, 0.8f, 0.82f, 1.0f};
// Sizes the stack arrays that hold one face, so a face in a unit mesh must not have more corners
// than this.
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
        // Keeps a flattened axis from dividing by zero. With scale.y at 0, a normal of (0, 1, 0)
        // becomes (0, 1e6, 0) and normalizes back to straight up.
        const auto safe = [](float v) { return std::abs(v) < 1e-6f ? 1e-6f : v; };
        // Normals transform by the inverse scale, then the rotation.
        const Vector3 scaled{localNormal.x / safe(scale.x), localNormal.y / safe(scale.y),
                             localNormal.z / safe(scale.z)};
        return (rotation * scaled).Normalized();
    }

    Vector3 scale;
    Quaternion rotation;
};

// Cuts a convex polygon (local corners) to the slab from < z <= to; returns the corners kept.
int ClipToSlab(const Vector3* in, int count, float from, float to, Vector3* out) {
    // Cutting a convex polygon with one plane adds at most one corner, so two cuts need two spare
    // places, here and in the caller's output.
    Vector3 between[kMaxFaceCorners + 2];
    const auto clip = [](const Vector3* src, int n, float limit, float sign, Vector3* dst) {
        int kept = 0;
        for (int i = 0; i < n; ++i) {
            const Vector3& a = src[i];
            const Vector3& b = src[(i + 1) % n];
            // The sign picks the side kept: 1 keeps z at or above the limit, -1 keeps z at or
            // below it.
            const float da = sign * (a.z - limit);
            const float db = sign * (b.z - limit);
            if (da >= 0.0f) dst[kept++] = a;
            // An edge that crosses the limit gains a corner at the crossing. From z -0.5 to 0.5
            // with limit 0.1, da is -0.6 and db is 0.4, so the fraction is 0.6 and the new z is
            // 0.1. The differing signs also keep da - db from being zero.
            if ((da >= 0.0f) != (db >= 0.0f)) dst[kept++] = a + (b - a) * (da / (da - db));
        }
        return kept;
    };
    const int low = clip(in, count, from, 1.0f, between);
    return low < 3 ? 0 : clip(between, low, to, -1.0f, out);
}

}  // namespace

// Defined here rather than in the header, where Material is only declared: destroying the
// unique_ptr needs the complete type.
MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

// The copy is taken once, so later changes to the shared material do not reach a renderer that
// already has its instance.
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

// Destroys the instance, so references returned earlier by GetMaterial become invalid. Assigning
// the sharedMaterial field alone keeps an existing instance in use.
void MeshRenderer::SetSharedMaterial(Material* material) {
    sharedMaterial = Ref<Material>(material);
    instance_.reset();
}

const Material* MeshRenderer::DrawnMaterial() const { return instance_ ? instance_.get() : sharedMaterial.Get(); }

float MeshRenderer::FaceBrightness(Vector3 normal) {
    // Faces turned away from the light keep 0.62, and one facing it squarely reaches 1. At 60
    // degrees from the light the dot product is 0.5, giving 0.81.
    return 0.62f + 0.38f * std::max(0.0f, Dot(normal, LightDirection()));
}

void MeshRenderer::Collect(RenderContext& context) const {
    const Material* material = DrawnMaterial();
    const Color base = material ? material->color : kNoMaterialColor;
    if (base.a <= 0.0f) return;
    const Transform& transform = GetTransform();
    const Matrix4x4 toWorld = transform.LocalToWorldMatrix();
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
        // The vector runs from the eye to the face's centre, so a visible front has a normal
        // pointing against it.
        const bool facesCamera = Dot(normal, center - eye) < 0.0f;
        if (!facesCamera) {
            if (!face.doubleSided) continue;
            // The back of a double-sided face is lit as the side the viewer sees.
            normal = -normal;
        }
        const float light = FaceBrightness(normal);
        const Color shaded{base.r * light, base.g * light, base.b * light, base.a};
        if (material && material->HasStripes()) {
            AddStriped(context, mesh, face, *material, light);
            continue;
        }
        context.AddWorldPolygon(corners, nullptr, face.cornerCount, shaded, 0, sortingOrder);
    }
}

void MeshRenderer::AddStriped(RenderContext& context, const UnitMesh& mesh, const UnitMesh::Face& face,
                              const Material& material, float light) const {
    const Transform& transform = GetTransform();
    const Matrix4x4 toWorld = transform.LocalToWorldMatrix();
    const float scaleZ = std::abs(transform.GetLossyScale().z);
    // A mesh flattened along z has no length to lay bands on, and the division below would blow
    // up.
    if (scaleZ < 1e-6f) return;
    // Band edges in the unit mesh's z: one band is stripeLength world units long.
    const float band = material.stripeLength / scaleZ;
    Vector3 local[kMaxFaceCorners];
    float lowest = INFINITY, highest = -INFINITY;
    for (int i = 0; i < face.cornerCount; ++i) {
        local[i] = mesh.positions[mesh.corners[face.firstCorner + i]];
        lowest = std::min(lowest, local[i].z);
        highest = std::max(highest, local[i].z);
    }
    const auto shade = [light](Color c) { return Color{c.r * light, c.g * light, c.b * light, c.a}; };
    const Color colours[2] = {shade(material.color), shade(material.stripeColor)};
    // Bands are counted from the mesh's z = 0, so indices can be negative. For a face from z -0.5
    // to 0.5 with bands of 0.2, the ratios are -2.5 and 2.5, giving bands -3 to 2, the outer two
    // half as long.
    const long firstBand = static_cast<long>(std::floor(lowest / band));
    // The max covers a face lying flat on a band edge: at z = 0 the ceiling minus one gives -1,
    // below firstBand, and the face would vanish.
    const long lastBand = std::max(firstBand, static_cast<long>(std::ceil(highest / band)) - 1);
    Vector3 piece[kMaxFaceCorners + 2];
    Vector3 world[kMaxFaceCorners + 2];
    for (long k = firstBand; k <= lastBand; ++k) {
        // A face within a single band is drawn whole, without cutting.
        const int kept = firstBand == lastBand ? face.cornerCount
                                               : ClipToSlab(local, face.cornerCount, static_cast<float>(k) * band,
                                                            static_cast<float>(k + 1) * band, piece);
        const Vector3* corners = firstBand == lastBand ? local : piece;
        if (kept < 3) continue;
        for (int i = 0; i < kept; ++i) world[i] = toWorld.MultiplyPoint3x4(corners[i]);
        // The remainder of a negative number can be negative in C++. For k = -3 it is -1, and
        // adding 2 before the second remainder gives the valid index 1.
        context.AddWorldPolygon(world, nullptr, kept, colours[(k % 2 + 2) % 2], 0, sortingOrder);
    }
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& type) {
    type.Field("shape", &MeshRenderer::shape)
        .Field("material", &MeshRenderer::sharedMaterial)
        .Field("sortingOrder", &MeshRenderer::sortingOrder)
        .Operation("GetMaterial", &MeshRenderer::GetMaterial);
}

}  // namespace engine
