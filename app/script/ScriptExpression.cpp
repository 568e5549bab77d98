/*
 * Turns the text of a script expression into a parsed form and reads its value from the running
 * game. Parse picks the kind and splits off the path, type, field, key or axis, so that misspelt
 * types and fields fail before any frame runs. Evaluate looks objects and components up afresh on
 * each call, because they can come and go between frames. What is not there becomes a missing
 * value that carries the reason, not an error.
 */
#include "app/script/ScriptExpression.h"

#include <array>

#include <nlohmann/json.hpp>

#include "app/script/ScriptError.h"
#include "app/script/ScriptLogWatch.h"
#include "app/script/ScriptObjects.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

namespace app {
namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// 0, 1 or 2 for a path ending in ".x", ".y" or ".z"; -1 otherwise.
int AxisSuffix(std::string_view path) {
    // "/Road/Card.z" gives 2 and "/Road/Card.w" gives -1. A bare ".x" gives 0 and leaves an empty
    // path, which Parse refuses.
    if (path.size() < 2 || path[path.size() - 2] != '.') return -1;
    switch (path.back()) {
        case 'x': return 0;
        case 'y': return 1;
        case 'z': return 2;
        default: return -1;
    }
}

float Component(engine::Vector3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// A field without a show function counts as absent, since there is no way to read it. Parsing
// calls this to reject bad names, evaluation to get the reader.
const engine::FieldInfo& RequireField(const engine::TypeInfo& type, std::string_view field) {
    const engine::FieldInfo* info = type.FindField(field);
    if (info == nullptr || !info->show) throw ScriptError(type.name + " has no field " + Quoted(field));
    return *info;
}

// Text and WorldText both keep their words in a field named "text".
ScriptValue TextOf(const engine::GameObject& object, const std::string& where) {
    // The first matching component decides. Types are matched by their registered names, and
    // components without type information are passed over.
    for (const auto& component : object.GetComponents()) {
        const engine::TypeInfo* type = engine::TypeRegistry::Of(*component);
        if (type == nullptr || (type->name != "Text" && type->name != "WorldText")) continue;
        if (const engine::FieldInfo* field = type->FindField("text"); field && field->show) {
            return ScriptValue::FromJson(field->show(type->fromObject(component.get())));
        }
    }
    return ScriptValue::Missing("no Text or WorldText on " + where);
}

}  // namespace

ScriptExpression ScriptExpression::Parse(std::string_view text) {
    const std::string whole(text);
    if (text == "time") return ScriptExpression(Kind::Time, whole);
    if (text == "timescale") return ScriptExpression(Kind::TimeScale, whole);
    if (text == "realtime") return ScriptExpression(Kind::RealTime, whole);
    if (text == "scene") return ScriptExpression(Kind::SceneName, whole);
    // The array size must equal the number of entries. A spare slot would hold an empty prefix,
    // which every text starts with, and ParseField would never be reached. The order is free, as
    // no prefix is the beginning of another.
    static const std::array<std::pair<std::string_view, Kind>, 11> kPrefixes = {{
        {"active:", Kind::Active},
        {"text:", Kind::Text},
        {"fill:", Kind::Fill},
        {"children:", Kind::Children},
        {"store:", Kind::Store},
        {"count:", Kind::Count},
        {"log:", Kind::Log},
        {"pos:", Kind::Position},
        {"localpos:", Kind::LocalPosition},
        {"scale:", Kind::Scale},
        {"euler:", Kind::Euler},
    }};
    for (const auto& [prefix, kind] : kPrefixes) {
        if (!text.starts_with(prefix)) continue;
        const std::string rest(text.substr(prefix.size()));
        if (rest.empty()) throw ScriptError(Quoted(prefix) + " needs something after the colon");
        ScriptExpression expression(kind, whole);
        if (kind == Kind::Count) {
            // An unknown type throws here, during parsing, and not at the first count.
            expression.typeName_ = ScriptObjects::RequireType(rest).name;
        } else if (kind == Kind::Store || kind == Kind::Log) {
            // Keys and log texts are kept whole, so dots and '#' in them have no special meaning.
            expression.argument_ = rest;
        } else if (expression.IsPlacement()) {
            expression.where_ = rest;
            expression.axis_ = AxisSuffix(rest);
            // Cuts the two characters of the axis: "/Road/Card.z" leaves "/Road/Card" with axis 2.
            // Such an ending is always read as an axis, even if the object's own name ends that
            // way.
            if (expression.axis_ >= 0) expression.where_.resize(rest.size() - 2);
            if (expression.where_.empty()) throw ScriptError(Quoted(prefix) + " needs a path before the axis");
        } else {
            expression.where_ = rest;
        }
        return expression;
    }
    return ParseField(text);
}

ScriptExpression ScriptExpression::ParseField(std::string_view text) {
    ScriptExpression expression(Kind::Field, std::string(text));
    std::string_view typeAndField = text;
    // The last '#' separates the path from the type, so the path itself may contain one.
    if (const size_t hash = text.rfind('#'); hash != std::string_view::npos) {
        expression.where_ = std::string(text.substr(0, hash));
        typeAndField = text.substr(hash + 1);
        // An empty path must be refused, because EvaluateField takes an empty where_ to mean the
        // first live component.
        if (expression.where_.empty()) throw ScriptError("nothing before '#' in " + Quoted(text));
    }
    // The search covers only the part after '#', so dots in the path do no harm: "/A.b#Type.field"
    // splits into "/A.b", "Type" and "field".
    const size_t dot = typeAndField.find('.');
    // Refuses "Type", ".field" and "Type.", where one of the two names is absent.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == typeAndField.size()) {
        throw ScriptError("unknown expression " + Quoted(text) +
                          " (expected Type.field, PATH#Type.field, a prefix such as text: or time)");
    }
    const engine::TypeInfo& type = ScriptObjects::RequireType(typeAndField.substr(0, dot));
    // Called only for its exception; the result is looked up again at evaluation.
    RequireField(type, typeAndField.substr(dot + 1));
    expression.typeName_ = type.name;
    expression.field_ = std::string(typeAndField.substr(dot + 1));
    return expression;
}

ScriptValue ScriptExpression::Evaluate(ScriptLogWatch& log) const {
    switch (kind_) {
        case Kind::Field: return EvaluateField();
        case Kind::Store: return EvaluateStore();
        case Kind::Count: return ScriptValue::Integer(ScriptObjects::CountLive(ScriptObjects::RequireType(typeName_)));
        case Kind::Time: return ScriptValue::Float(engine::Time::TimeSinceStart());
        case Kind::TimeScale: return ScriptValue::Float(engine::Time::TimeScale());
        case Kind::RealTime: return ScriptValue::Float(engine::Time::UnscaledTime());
        case Kind::SceneName: return ScriptValue::Text(engine::SceneManager::GetActiveScene().name);
        case Kind::Log: return ScriptValue::Integer(log.ReadContains(argument_) ? 1 : 0);
        // The remaining kinds all begin by finding the object at where_.
        default: return EvaluateOnObject();
    }
}

ScriptValue ScriptExpression::EvaluateField() const {
    const engine::TypeInfo& type = ScriptObjects::RequireType(typeName_);
    FoundComponent found;
    // Without a path the first live component is read, so which object answers can change between
    // two evaluations.
    if (where_.empty()) {
        found = ScriptObjects::FirstLive(type);
        if (!found) return ScriptValue::Missing("no live " + typeName_);
    } else {
        const engine::GameObject* object = ScriptObjects::FindOne(where_);
        if (object == nullptr) return ScriptValue::Missing("no object " + where_);
        found = ScriptObjects::ComponentOn(*object, type);
        if (!found) return ScriptValue::Missing("no " + typeName_ + " on " + where_);
    }
    return ScriptValue::FromJson(RequireField(type, field_).show(found.instance));
}

ScriptValue ScriptExpression::EvaluateOnObject() const {
    const engine::GameObject* object = ScriptObjects::FindOne(where_);
    // Absence is a value here, which lets "== missing" hold for an object that is gone.
    if (object == nullptr) return ScriptValue::Missing("no object " + where_);
    switch (kind_) {
        // Given as 1 or 0, which a comparison also matches against the words true and false.
        case Kind::Active: return ScriptValue::Integer(object->ActiveInHierarchy() ? 1 : 0);
        case Kind::Children: return ScriptValue::Integer(object->GetTransform().GetChildCount());
        case Kind::Text: return TextOf(*object, where_);
        case Kind::Fill:
            // An object without an Image is missing, which is different from a fill of 0.
            if (const auto* image = object->GetComponent<engine::Image>())
                return ScriptValue::Float(image->GetFillAmount());
            return ScriptValue::Missing("no Image on " + where_);
        case Kind::Position:
        case Kind::LocalPosition:
        case Kind::Scale:
        case Kind::Euler: return EvaluatePlacement(*object);
        default: return ScriptValue::Missing("not an object expression");
    }
}

bool ScriptExpression::IsPlacement() const {
    return kind_ == Kind::Position || kind_ == Kind::LocalPosition || kind_ == Kind::Scale || kind_ == Kind::Euler;
}

// With an axis the same prefixes give a single number, so "pos:/Road/Card" is a triple and
// "pos:/Road/Card.z" is not.
bool ScriptExpression::IsTriple() const { return IsPlacement() && axis_ < 0; }

ScriptValue ScriptExpression::EvaluatePlacement(const engine::GameObject& object) const {
    const engine::Transform& t = object.GetTransform();
    engine::Vector3 v;
    switch (kind_) {
        case Kind::Position: v = t.GetPosition(); break;
        case Kind::LocalPosition: v = t.GetLocalPosition(); break;
        case Kind::Scale: v = t.GetLocalScale(); break;
        // Stands for Euler, the only placement kind left; callers must not come here with a kind
        // that is not a placement.
        default: v = t.GetEulerAngles(); break;
    }
    if (axis_ >= 0) return ScriptValue::Float(Component(v, axis_));
    // Only the triple is marked as angles. A single axis is compared as a plain number, so 359.9
    // is near 0 in "euler:PATH" but not in "euler:PATH.y".
    return ScriptValue::Triple(v.x, v.y, v.z, kind_ == Kind::Euler);
}

ScriptValue ScriptExpression::EvaluateStore() const {
    // The expression does not say how the key was saved, so the loaders are tried in turn and the
    // first to give a value decides the kind. The test is for presence, so a saved 0 or false is
    // still a value.
    if (auto value = engine::SaveStore::LoadInt(argument_)) return ScriptValue::Integer(*value);
    if (auto value = engine::SaveStore::LoadFloat(argument_)) return ScriptValue::Float(*value);
    if (auto value = engine::SaveStore::LoadBool(argument_)) return ScriptValue::Bool(*value);
    // Records become compact JSON text without spaces, and an expected word has to be spelt the
    // same way to be equal.
    if (auto value = engine::SaveStore::LoadRecords(argument_)) return ScriptValue::Text(value->dump());
    return ScriptValue::Missing("nothing saved under " + argument_);
}

}  // namespace app
