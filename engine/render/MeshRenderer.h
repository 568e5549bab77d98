#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/MeshShape.h"
#include "engine/render/UnitMesh.h"
#include "engine/render/WorldDrawable.h"
#include "engine/scene/Ref.h"

namespace engine {

class Material;
template <typename T>
class TypeBuilder;

// Draws one of the simple solids (MeshShape) as flat-shaded polygons in its material's
// colour (in bands when the material is striped): each face is darkened by how far it turns
// from a fixed light above and in front.
// Content field "material" is the shared material.
class MeshRenderer final : public WorldDrawable {
public:
    MeshRenderer();
    ~MeshRenderer() override;

    MeshShape shape = MeshShape::Box;
    // The shared material (null draws a light grey).
    Ref<Material> sharedMaterial;
    // Lower orders are painted first, whatever their depth.
    int sortingOrder = 0;

    // This renderer's own material: made on the first call as a copy of the shared one (or of
    // a plain white one), owned by the renderer and drawn instead of the shared one from then
    // on. Changing it leaves the shared material and other renderers unchanged.
    Material& GetMaterial();
    // Draws `material` (shared, may be null) from now on and drops an instance made earlier.
    void SetSharedMaterial(Material* material);
    // The material drawn: the instance once made, otherwise the shared one (may be null).
    const Material* DrawnMaterial() const;

    // Brightness 0..1 of a face whose outward world normal is `normal` (unit length).
    static float FaceBrightness(Vector3 normal);

    void Collect(RenderContext& context) const override;
    static void Reflect(TypeBuilder<MeshRenderer>& type);

private:
    // Adds `face` cut into the bands of a striped material.
    void AddStriped(RenderContext& context, const UnitMesh& mesh, const UnitMesh::Face& face, const Material& material,
                    float light) const;

    std::unique_ptr<Material> instance_;
};

}  // namespace engine
