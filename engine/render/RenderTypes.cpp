/*
 * Ties the names used in content to the rendering classes and to the sprite and material lookups,
 * so that generic code can reach them by name alone.
 */
#include "engine/render/RenderTypes.h"

#include "engine/content/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Skybox.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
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
    // The explicit return type turns the Sprite* from Find into an Object*, an upcast that needs
    // Sprite's full definition from the include above.
    Resources::RegisterKind("sprite", [](const std::string& name) -> Object* { return SpriteLibrary::Find(name); });
    Resources::RegisterKind("material", [](const std::string& name) -> Object* { return MaterialLibrary::Find(name); });
}

}  // namespace engine
