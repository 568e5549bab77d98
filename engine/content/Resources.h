#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Object;

// Loadable content by name: templates (content/templates/NAME.json), tables
// (content/tables/NAME.json) and kinds of asset other modules provide ("sprite:",
// "material:"). Everything loaded is cached for the process.
class Resources {
public:
    using Resolver = std::function<Object*(const std::string& name)>;

    // The stored template NAME, loading it on first use. Throws ContentError when the file
    // is missing or malformed.
    static GameObject& LoadTemplate(const std::string& name);
    // The table asset NAME, loading it on first use. Throws ContentError.
    static Object& LoadTable(const std::string& name);
    // Adds a kind of reference "KIND:name" resolved by `resolver` (nullptr when unknown).
    static void RegisterKind(std::string kind, Resolver resolver);
    // Resolves "template:NAME", "table:NAME" or a registered "KIND:NAME"; nullptr when the
    // kind or the name is unknown. Throws ContentError for a malformed template or table.
    static Object* Resolve(std::string_view reference);
    // Forgets cached templates and tables (tests); registered kinds stay.
    static void Clear();
};

}  // namespace engine
