#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
class GameObject;
struct TypeInfo;
}  // namespace engine

namespace app {

// A component found for a script, with the instance pointer its type's field and
// operation functions expect.
struct FoundComponent {
    engine::Component* component = nullptr;
    void* instance = nullptr;

    explicit operator bool() const { return component != nullptr; }
};

// How the script driver finds things in the loaded scenes (the active one and the
// persistent one). Objects marked for destruction are never found.
class ScriptObjects {
public:
    // Objects named by `where`: an absolute path "/Root/Child" (none or one), or an object
    // name matched anywhere in the loaded scenes, inactive objects included (any number).
    static std::vector<engine::GameObject*> Find(std::string_view where);
    // The one object named by `where`, or nullptr when there is none. Throws ScriptError
    // when a name matches several objects.
    static engine::GameObject* FindOne(std::string_view where);
    // The registered type called `name`; throws ScriptError when there is none.
    static const engine::TypeInfo& RequireType(std::string_view name);
    // The first component of `type` (or derived from it) on `object`.
    static FoundComponent ComponentOn(const engine::GameObject& object, const engine::TypeInfo& type);
    // The first component of `type` on an object active in the hierarchy, in creation order.
    static FoundComponent FirstLive(const engine::TypeInfo& type);
    // Components of `type` on objects active in the hierarchy.
    static int CountLive(const engine::TypeInfo& type);
};

}  // namespace app
