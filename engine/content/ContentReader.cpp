/*
 * Builds scene objects from JSON in two stages: objects and their fields first, the references
 * between them afterwards. ReadObject works from the top down, noting each object's path in
 * objectsByPath_ and keeping place_ on whatever is being read, so that Fail can name it.
 * References are queued by DeferReference, because their target may come later in the file.
 * ResolveReferences therefore has to run after the last object or field has been read; until then
 * the queued references are not assigned.
 */
#include "engine/content/ContentReader.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/content/ContentJson.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/ContentError.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/ObjectPath.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

const std::vector<std::string> kObjectKeys = {"name",     "active", "tag",        "layer",    "position",
                                              "rotation", "scale",  "components", "children", "template"};

bool IsObjectKey(const std::string& key) {
    for (const auto& k : kObjectKeys) {
        if (k == key) return true;
    }
    return false;
}

// The objects in the tree under `root`, itself included; walked without recursion.
int64_t CountObjects(const Transform& root) {
    int64_t count = 0;
    std::vector<const Transform*> pending{&root};
    while (!pending.empty()) {
        const Transform* t = pending.back();
        pending.pop_back();
        ++count;
        for (int i = 0; i < t->GetChildCount(); ++i) pending.push_back(&t->GetChild(i));
    }
    return count;
}

// Gives the first component whose registered name matches, or null. Components the registry has no
// type for are passed over, and a second component of the same type cannot be reached this way.
Component* FindComponentByTypeName(GameObject& object, std::string_view typeName) {
    for (const auto& c : object.GetComponents()) {
        const TypeInfo* type = TypeRegistry::Of(*c);
        if (type && type->name == typeName) return c.get();
    }
    return nullptr;
}

}  // namespace

ContentReader::ContentReader(std::filesystem::path file) : file_(std::move(file)), fileName_(file_.string()) {}

nlohmann::json ContentReader::ReadJson() const { return ReadContentJson(file_); }

void ContentReader::Fail(const std::string& field, const std::string& message) {
    throw ContentError(fileName_, place_, field, message);
}

// The current place is stored with the reference because place_ will have moved on by the time it
// is resolved, and an error must still name the object that holds it.
void ContentReader::DeferReference(const std::string& field, const std::string& reference,
                                   std::function<std::string(Object*)> assign) {
    deferred_.push_back(Deferred{place_, field, reference, std::move(assign)});
}

// A root object has an empty parent path, so its own path is "/" and its name, the form in which
// references are written.
GameObject& ContentReader::ReadObject(const nlohmann::json& description, Transform* parent, int sceneHandle) {
    const std::string parentPath = parent ? DescribeObject(&parent->GetGameObject()) : std::string();
    return ReadObjectAt(description, parent, parentPath, sceneHandle);
}

// Call this before creating the objects, so that the step that would cross the limit fails before
// it builds anything. The total runs over the reader's whole life, across several ReadObject
// calls.
void ContentReader::CountNewObjects(int64_t count) {
    objectsCreated_ += count;
    if (objectsCreated_ > kMaxObjectsPerFile) {
        Fail("", "the file creates more than " + std::to_string(kMaxObjectsPerFile) + " objects");
    }
}

// The order matters. The name comes first so that errors can show the object's path, keys are
// checked before anything is created, and a template is copied before the authored values are laid
// over it. Children come last, each through a recursive call under this object's path.
GameObject& ContentReader::ReadObjectAt(const nlohmann::json& description, Transform* parent,
                                        const std::string& parentPath, int sceneHandle) {
    const std::string parentPlace = place_;
    if (!description.is_object()) Fail("", "an object must be a JSON object");
    const std::string name = ReadObjectName(description, parentPath);
    place_ = parentPath + "/" + name;
    // A misspelt key is an error instead of being silently ignored, and it is found before the
    // object exists.
    for (const auto& [key, value] : description.items()) {
        if (!IsObjectKey(key)) Fail(key, "unknown object key");
    }

    // A template counts for as many objects as it holds, which is known only once it is loaded, so
    // ReadTemplateInstance does that counting.
    if (!description.contains("template")) CountNewObjects(1);
    GameObject& object = description.contains("template") ? ReadTemplateInstance(description, parent, sceneHandle)
                                                          : SceneManager::CreateObjectInScene(name, sceneHandle);
    // A template copy has already been attached to its parent by ReadTemplateInstance.
    if (parent && !description.contains("template")) object.GetTransform().SetParent(parent, false);
    // This applies to template copies too: one without an authored "name" is called "GameObject",
    // whatever the template's root is called. It has to come before the descendants' paths are
    // registered, which start with this name.
    object.SetName(name);
    // An existing entry is kept, so when two objects share a path, references lead to the one
    // registered first.
    objectsByPath_.emplace(place_, &object);
    // The objects inside the copy are not described in this file, so they are registered
    // separately; references can then point into the instance.
    if (description.contains("template")) RegisterDescendantPaths(object.GetTransform(), place_);

    if (description.contains("active")) {
        if (!description["active"].is_boolean()) Fail("active", "expected true or false");
        object.SetActive(description["active"].get<bool>());
    }
    if (description.contains("tag")) {
        if (!description["tag"].is_string()) Fail("tag", "expected a string");
        object.SetTag(description["tag"].get<std::string>());
    }
    if (description.contains("layer")) {
        // Read as 64 bits so a huge number is refused instead of wrapping into 0..31.
        const auto& layer = description["layer"];
        // Anything but an integer, such as 3.5 or a string, becomes -1 and gets the same error. In
        // 32 bits 4294967299 would have wrapped to 3 and been accepted.
        const int64_t value = layer.is_number_integer() ? layer.get<int64_t>() : -1;
        if (value < 0 || value > 31) Fail("layer", "expected 0..31");
        object.SetLayer(static_cast<int>(value));
    }
    ReadTransform(object, description);
    if (description.contains("components")) ReadComponents(object, description["components"]);
    if (description.contains("children")) {
        const auto& children = description["children"];
        if (!children.is_array()) Fail("children", "expected a list of objects");
        // Reading a child moves place_ on, so this object's path is kept as the base for each
        // child's path.
        const std::string ownPath = place_;
        for (const auto& child : children) {
            ReadObjectAt(child, &object.GetTransform(), ownPath, sceneHandle);
            place_ = ownPath;
        }
    }
    place_ = parentPlace;
    return object;
}

std::string ContentReader::ReadObjectName(const nlohmann::json& description, const std::string& parentPath) {
    if (!description.contains("name")) return "GameObject";
    const auto& name = description["name"];
    if (name.is_string()) return name.get<std::string>();
    // The object has no usable name; its raw value still lets the author find it.
    place_ = parentPath + "/" + name.dump();
    Fail("name", "expected a string");
}

GameObject& ContentReader::ReadTemplateInstance(const nlohmann::json& description, Transform* parent, int sceneHandle) {
    const auto& templateName = description["template"];
    if (!templateName.is_string()) Fail("template", "expected a template name");
    GameObject* original = nullptr;
    // An error inside the template's own file is raised again as an error of this object's
    // "template" key, with the original text as its message, so the author sees both places.
    try {
        original = &Resources::LoadTemplate(templateName.get<std::string>());
    } catch (const ContentError& error) {
        Fail("template", error.what());
    }
    // Counted before copying. With nothing else in the file, a template of 500 objects can be used
    // 200 times, which makes exactly 100000; one more use fails.
    CountNewObjects(CountObjects(original->GetTransform()));
    GameObject& copy = InstantiateInScene(*original, sceneHandle);
    if (parent) copy.GetTransform().SetParent(parent, false);
    return copy;
}

// Keys that are absent leave the transform as it is, so a template instance keeps the template's
// own position, rotation or scale unless the file gives a new one.
void ContentReader::ReadTransform(GameObject& object, const nlohmann::json& description) {
    Transform& t = object.GetTransform();
    if (description.contains("position")) {
        Vector3 p = t.GetLocalPosition();
        FieldCodec<Vector3>::Load(p, description["position"], *this, "position");
        t.SetLocalPosition(p);
    }
    if (description.contains("rotation")) {
        Quaternion q = t.GetLocalRotation();
        FieldCodec<Quaternion>::Load(q, description["rotation"], *this, "rotation");
        t.SetLocalRotation(q);
    }
    if (description.contains("scale")) {
        Vector3 s = t.GetLocalScale();
        const auto& value = description["scale"];
        // A single number applies to all three axes: "scale": 2 gives {2, 2, 2}.
        if (value.is_number()) {
            float uniform = 1.0f;
            FieldCodec<float>::Load(uniform, value, *this, "scale");
            s = {uniform, uniform, uniform};
        } else {
            FieldCodec<Vector3>::Load(s, value, *this, "scale");
        }
        t.SetLocalScale(s);
    }
}

void ContentReader::ReadComponents(GameObject& object, const nlohmann::json& list) {
    if (!list.is_array()) Fail("components", "expected a list of components");
    const std::string objectPlace = place_;
    for (const auto& description : list) {
        if (!description.is_object() || !description.contains("type") || !description["type"].is_string()) {
            Fail("components", "each component needs a \"type\"");
        }
        const std::string typeName = description["type"].get<std::string>();
        if (typeName == "Transform")
            Fail("components", "the transform is set by \"position\", \"rotation\" and \"scale\"");
        const TypeInfo* type = TypeRegistry::Find(typeName);
        // A registered type that lacks a way to create it or to reach its fields gets the same
        // error as an unknown name.
        if (!type || !type->create || !type->fromObject)
            Fail("components", "unknown component type \"" + typeName + "\"");
        place_ = objectPlace + "#" + typeName;
        // A template instance already carries its components: authored values override them.
        Component* component = FindComponentByTypeName(object, typeName);
        // A component attached by an earlier entry of this list is found as well, so naming a type
        // twice changes the one component instead of adding a second.
        if (!component) {
            std::unique_ptr<Object> created = type->create();
            // The cast is tested while `created` still owns the object, so one that is not a
            // component is destroyed when Fail throws. Keep anything that can throw out of the gap
            // between the release and the new owner, or the object would leak.
            auto* asComponent = dynamic_cast<Component*>(created.get());
            if (!asComponent) Fail("components", "\"" + typeName + "\" is not a component");
            static_cast<void>(created.release());  // the same object, owned from here on as the component
            component = &object.AttachComponent(std::unique_ptr<Component>(asComponent));
        }
        if (description.contains("enabled")) {
            if (!description["enabled"].is_boolean()) Fail("enabled", "expected true or false");
            component->SetEnabled(description["enabled"].get<bool>());
        }
        // The field loaders take an untyped pointer, so fromObject supplies the one that fits this
        // type. "type" and "enabled" are handled above and would otherwise be refused as unknown
        // fields.
        ReadFields(*type, type->fromObject(component), description, place_, {"type", "enabled"});
        place_ = objectPlace;
    }
}

// The given place replaces place_ while the fields are read and the old one is put back at the
// end, so a caller can carry on with its own.
void ContentReader::ReadFields(const TypeInfo& type, void* instance, const nlohmann::json& fields,
                               const std::string& place, const std::vector<std::string>& reservedKeys) {
    const std::string savedPlace = place_;
    place_ = place;
    if (!fields.is_object()) Fail("", "expected an object of fields");
    for (const auto& [key, value] : fields.items()) {
        bool reserved = false;
        for (const auto& r : reservedKeys) reserved = reserved || r == key;
        if (reserved) continue;
        const FieldInfo* field = type.FindField(key);
        // Fields marked runtimeOnly are reported as unknown, so a file cannot set them.
        if (!field || field->runtimeOnly) Fail(key, "unknown field of " + type.name);
        try {
            // The reader passes itself as the load context, so a loader can report an error or
            // defer a reference under the current place.
            field->load(instance, value, *this);
        } catch (const nlohmann::json::exception& error) {
            // A value of a type the field's reader did not check for: still the file's fault.
            Fail(key, std::string("unexpected value: ") + error.what());
        }
    }
    place_ = savedPlace;
}

// Goes down through the whole copied tree, extending the path by one name at each level.
void ContentReader::RegisterDescendantPaths(Transform& parent, const std::string& parentPath) {
    for (int i = 0; i < parent.GetChildCount(); ++i) {
        Transform& child = parent.GetChild(i);
        const std::string path = parentPath + "/" + child.GetGameObject().GetName();
        objectsByPath_.emplace(path, &child.GetGameObject());
        RegisterDescendantPaths(child, path);
    }
}

// A reference is "/Path" for an object, "/Path#Type" for a component on it, or a text with a ':'
// for a resource. "/Level/Door#Light" finds "/Level/Door" and then its component "Light". The
// slash is tested first, so a path may contain a ':'. Anything else gives null, which the caller
// reports as not existing.
Object* ContentReader::Lookup(const std::string& reference) {
    if (reference.starts_with('/')) {
        const size_t hash = reference.find('#');
        const std::string path = reference.substr(0, hash);
        GameObject* object = nullptr;
        // Objects made by this reader come before those the scene manager knows, so a file's
        // references prefer its own objects when paths coincide.
        if (const auto it = objectsByPath_.find(path); it != objectsByPath_.end()) {
            object = it->second;
        } else {
            object = SceneManager::FindByPath(path);
        }
        if (!object || hash == std::string::npos) return object;
        return FindComponentByTypeName(*object, reference.substr(hash + 1));
    }
    if (reference.find(':') != std::string::npos) return Resources::Resolve(reference);
    return nullptr;
}

// Every path read so far is registered by now, so a reference may point forwards or backwards in
// the file. The first one that cannot be resolved or assigned throws.
void ContentReader::ResolveReferences() {
    // Resolving may load templates or tables, whose own readers are separate.
    for (size_t i = 0; i < deferred_.size(); ++i) {
        Deferred& d = deferred_[i];
        Object* object = Lookup(d.reference);
        if (!object) {
            throw ContentError(fileName_, d.place, d.field, "refers to \"" + d.reference + "\", which does not exist");
        }
        // An empty result means the object was accepted; otherwise the text says why not and
        // completes the error message after the reference.
        const std::string error = d.assign(object);
        if (!error.empty()) throw ContentError(fileName_, d.place, d.field, "\"" + d.reference + "\" " + error);
    }
    // Emptying the queue lets a later call handle only the references read since this one.
    deferred_.clear();
}

}  // namespace engine
