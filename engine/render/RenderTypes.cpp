/*
 * Binds names to the render component and asset types, and binds two content kinds to the
 * libraries that find their assets by name.
 */
#include "engine/render/RenderTypes.h"

#include "engine/assets/MaterialLibrary.h"
#include "engine/assets/Skybox.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/content/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

namespace engine {

void RegisterRenderTypes() {
    TypeRegistry::Add<Camera>("Camera");
    TypeRegistry::Add<SpriteRenderer>("SpriteRenderer");
    TypeRegistry::Add<MeshRenderer>("MeshRenderer");
    TypeRegistry::Add<ParticleSystem>("ParticleSystem");
    TypeRegistry::Add<WorldText>("WorldText");
    TypeRegistry::Add<Material>("Material");
    TypeRegistry::Add<Skybox>("Skybox");
    // Both lambdas state Object* as their return type, so the pointer from either library's Find
    // is handed on as the common base that content references use.
    Resources::RegisterKind("sprite", [](const std::string& name) -> Object* { return SpriteLibrary::Find(name); });
    Resources::RegisterKind("material", [](const std::string& name) -> Object* { return MaterialLibrary::Find(name); });
}

}  // namespace engine
