#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/LoadContext.h"

namespace engine {

class GameObject;
class Object;
class Transform;
struct TypeInfo;

// Reads the objects of one content file (a scene, a template or a table) into engine
// objects, field by field through the type registry, and resolves the file's references
// once everything exists. Errors throw ContentError naming the file, object and field.
class ContentReader final : public LoadContext {
public:
    // The most objects one file may create, template copies counted: far above any
    // authored scene (the game's crowds are made at run time), so a file that multiplies
    // templates into millions of objects is refused instead of building for minutes.
    static constexpr int kMaxObjectsPerFile = 100000;

    explicit ContentReader(std::filesystem::path file);

    // Reads and parses the file (comments allowed; see ReadContentJson for its limits).
    nlohmann::json ReadJson() const;
    // Builds one object description (and its children) in scene `sceneHandle`, under
    // `parent` or at the root. Nothing awakes: the scene is expected not to be live yet.
    // Fails once this reader has created more than kMaxObjectsPerFile objects.
    GameObject& ReadObject(const nlohmann::json& description, Transform* parent, int sceneHandle);
    // Sets the authored fields of `instance` (of type `type`) from a JSON object; `place`
    // names it in errors.
    void ReadFields(const TypeInfo& type, void* instance, const nlohmann::json& fields, const std::string& place,
                    const std::vector<std::string>& reservedKeys = {});
    // Resolves every reference read so far.
    void ResolveReferences();

    [[noreturn]] void Fail(const std::string& field, const std::string& message) override;
    void DeferReference(const std::string& field, const std::string& reference,
                        std::function<std::string(Object*)> assign) override;

    const std::string& FileName() const { return fileName_; }

private:
    struct Deferred {
        std::string place;
        std::string field;
        std::string reference;
        std::function<std::string(Object*)> assign;
    };

    // ReadObject with the parent's path already known, so each object's path costs only
    // its own name.
    GameObject& ReadObjectAt(const nlohmann::json& description, Transform* parent, const std::string& parentPath,
                             int sceneHandle);
    // The authored "name" (or the default one); fails when it is not a string.
    std::string ReadObjectName(const nlohmann::json& description, const std::string& parentPath);
    // Counts `count` more objects about to be created; fails past kMaxObjectsPerFile.
    void CountNewObjects(int64_t count);
    void ReadTransform(GameObject& object, const nlohmann::json& description);
    void ReadComponents(GameObject& object, const nlohmann::json& list);
    GameObject& ReadTemplateInstance(const nlohmann::json& description, Transform* parent, int sceneHandle);
    Object* Lookup(const std::string& reference);
    void RegisterDescendantPaths(Transform& parent, const std::string& parentPath);

    std::filesystem::path file_;
    std::string fileName_;
    std::string place_;  // object path (and #Type) being read, for errors
    std::unordered_map<std::string, GameObject*> objectsByPath_;
    std::vector<Deferred> deferred_;
    int64_t objectsCreated_ = 0;
};

}  // namespace engine
