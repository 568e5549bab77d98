#include "engine/content/Resources.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentName.h"
#include "engine/content/ContentReader.h"
#include "engine/core/ContentError.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Asset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// How many templates (or tables) may be read inside one another (a template whose objects
// include another template, a table referring to another table, and so on): far beyond
// what authored content nests, short of what the stack holds.
constexpr size_t kMaxLoadNesting = 16;

struct ResourceState {
    std::map<std::string, Ref<GameObject>, std::less<>> templates;
    std::vector<std::string> loadingTemplates;  // the templates being read, outermost first
    std::vector<std::string> loadingTables;     // likewise the tables
    std::map<std::string, std::unique_ptr<Object>, std::less<>> tables;
    std::map<std::string, Resources::Resolver, std::less<>> kinds;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

std::filesystem::path ContentFile(const char* folder, const std::string& name) {
    return SceneManager::GetContentRoot() / folder / (name + ".json");
}

std::vector<ObjectId> StoredRootIds() {
    std::vector<ObjectId> ids;
    for (const GameObject* root : SceneManager::GetRootObjects(SceneManager::kTemplateStore)) {
        ids.push_back(root->GetId());
    }
    return ids;
}

bool IsCachedTemplate(const GameObject& object) {
    for (const auto& [name, stored] : State().templates) {
        if (stored.Get() == &object) return true;
    }
    return false;
}

// Destroys the template-store roots a failed read left behind (it may throw with the object
// only half built). Nested templates that loaded completely on the way stay cached.
void DestroyHalfBuiltTemplates(const std::vector<ObjectId>& storedBefore) {
    for (GameObject* root : SceneManager::GetRootObjects(SceneManager::kTemplateStore)) {
        const bool wasStored = std::find(storedBefore.begin(), storedBefore.end(), root->GetId()) != storedBefore.end();
        if (!wasStored && !IsCachedTemplate(*root)) SceneManager::Destroy(*root);
    }
}

// Marks a template or table as being read for the guard's lifetime; refuses one that is
// already being read (it would include itself for ever) and one nested too deeply.
class NestedLoadGuard {
public:
    NestedLoadGuard(std::vector<std::string>& loading, const std::string& name, const std::filesystem::path& file,
                    const char* kind)
        : loading_(loading) {
        if (std::find(loading.begin(), loading.end(), name) != loading.end()) {
            std::string chain;
            for (const std::string& outer : loading) chain += outer + " -> ";
            throw ContentError(file.string(), "", "", std::string("the ") + kind + " includes itself: " + chain + name);
        }
        if (loading.size() >= kMaxLoadNesting) {
            throw ContentError(file.string(), "", "",
                               std::string(kind) + "s nested more than " + std::to_string(kMaxLoadNesting) + " deep");
        }
        loading.push_back(name);
    }
    ~NestedLoadGuard() { loading_.pop_back(); }
    NestedLoadGuard(const NestedLoadGuard&) = delete;
    NestedLoadGuard& operator=(const NestedLoadGuard&) = delete;

private:
    std::vector<std::string>& loading_;
};

}  // namespace

GameObject& Resources::LoadTemplate(const std::string& name) {
    auto& s = State();
    if (const auto it = s.templates.find(name); it != s.templates.end() && it->second) return *it->second;
    if (!IsPlainContentName(name)) throw ContentError("templates", "", "", "\"" + name + "\" is not a template name");
    const NestedLoadGuard guard(s.loadingTemplates, name, ContentFile("templates", name), "template");
    ContentReader reader(ContentFile("templates", name));
    const nlohmann::json description = reader.ReadJson();
    const std::vector<ObjectId> storedBefore = StoredRootIds();
    GameObject* root = nullptr;
    try {
        root = &reader.ReadObject(description, nullptr, SceneManager::kTemplateStore);
        reader.ResolveReferences();
    } catch (...) {
        DestroyHalfBuiltTemplates(storedBefore);
        throw;
    }
    s.templates[name] = Ref<GameObject>(*root);
    return *root;
}

Object& Resources::LoadTable(const std::string& name) {
    auto& s = State();
    if (const auto it = s.tables.find(name); it != s.tables.end()) return *it->second;
    if (!IsPlainContentName(name)) throw ContentError("tables", "", "", "\"" + name + "\" is not a table name");
    const NestedLoadGuard guard(s.loadingTables, name, ContentFile("tables", name), "table");
    ContentReader reader(ContentFile("tables", name));
    const nlohmann::json description = reader.ReadJson();
    if (!description.is_object() || !description.contains("type") || !description["type"].is_string()) {
        reader.Fail("type", "a table needs its \"type\"");
    }
    const std::string typeName = description["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || !type->create || !type->fromObject) reader.Fail("type", "unknown table type \"" + typeName + "\"");
    std::unique_ptr<Object> table = type->create();
    // Tables are assets, named after their file; a table type that is not one has no name.
    if (auto* asset = dynamic_cast<Asset*>(table.get())) asset->SetName(name);
    reader.ReadFields(*type, type->fromObject(table.get()), description.value("fields", nlohmann::json::object()),
                      name);
    reader.ResolveReferences();
    Object& ref = *table;
    s.tables[name] = std::move(table);
    return ref;
}

void Resources::RegisterKind(std::string kind, Resolver resolver) {
    State().kinds[std::move(kind)] = std::move(resolver);
}

Object* Resources::Resolve(std::string_view reference) {
    const size_t colon = reference.find(':');
    if (colon == std::string_view::npos) return nullptr;
    const std::string_view kind = reference.substr(0, colon);
    const std::string name(reference.substr(colon + 1));
    auto& s = State();
    if (kind == "template") {
        if (!IsPlainContentName(name)) return nullptr;
        if (!std::filesystem::exists(ContentFile("templates", name)) && !s.templates.contains(name)) return nullptr;
        return &LoadTemplate(name);
    }
    if (kind == "table") {
        if (!IsPlainContentName(name)) return nullptr;
        if (!std::filesystem::exists(ContentFile("tables", name)) && !s.tables.contains(name)) return nullptr;
        return &LoadTable(name);
    }
    const auto it = s.kinds.find(kind);
    return it == s.kinds.end() ? nullptr : it->second(name);
}

void Resources::Clear() {
    auto& s = State();
    s.templates.clear();
    s.tables.clear();
}

}  // namespace engine
