/*
 * Copies `color` into the renderer's material once, at Awake, so changing the field later does not
 * by itself recolour the object.
 */
#include "app/demo/DemoPaint.h"

#include "engine/assets/Material.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace app {

void DemoPaint::Reflect(engine::TypeBuilder<DemoPaint>& type) { type.Field("color", &DemoPaint::color); }

void DemoPaint::Awake() {
    if (auto* renderer = GetGameObject().GetComponent<engine::MeshRenderer>()) renderer->GetMaterial().color = color;
}

}  // namespace app
