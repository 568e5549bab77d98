/*
 * Loads, copies, shows and runs an event's list of calls, each made of a target, a method name and
 * an argument. Load fills in the method and argument at once but leaves the target to a deferred
 * callback, because the target may not exist until the whole file is built. Invoke then hands each
 * call to TypeRegistry by method name.
 */
#include "engine/reflect/PersistentEvent.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

OperationArg ReadArgument(const nlohmann::json& v, LoadContext& c, const std::string& name) {
    if (v.is_null()) return OperationArg::None();
    if (v.is_boolean()) return OperationArg::Int(v.get<bool>() ? 1 : 0);
    if (v.is_number_integer()) return OperationArg::Int(v.get<int>());
    // Whole numbers also count as numbers, so the integer test has to come first: 3 becomes an
    // Int, and 3.0 a Float.
    if (v.is_number()) return OperationArg::Float(v.get<float>());
    if (!v.is_string()) c.Fail(name, "an event argument must be a number, a bool or a string");
    return OperationArg::String(v.get<std::string>());
}

nlohmann::json ShowArgument(const OperationArg& arg) {
    switch (arg.kind) {
        case OperationArg::Kind::Int: return arg.intValue;
        case OperationArg::Kind::Float: return arg.floatValue;
        case OperationArg::Kind::String: return arg.stringValue;
        // Both None and Object arguments are shown as null, which ReadArgument reads back as None.
        default: return nullptr;
    }
}

}  // namespace

void PersistentEvent::Invoke() const {
    // A call may destroy objects or change this event; iterate over a copy.
    const std::vector<PersistentCall> snapshot = calls;
    for (const auto& call : snapshot) {
        Object* target = call.target.Get();
        // A call without a target is skipped silently, and the calls after it still run.
        if (!target) continue;
        const std::string error = TypeRegistry::Invoke(*target, call.method, call.arg);
        // An error is logged and the loop goes on, so one failing call does not stop the rest.
        if (!error.empty()) Log::Error("Event call {0}.{1} failed: {2}", DescribeObject(target), call.method, error);
    }
}

void FieldCodec<PersistentEvent>::Load(PersistentEvent& field, const nlohmann::json& v, LoadContext& c,
                                       const std::string& name) {
    if (!v.is_array()) c.Fail(name, "expected a list of calls {\"target\", \"method\", \"arg\"}");
    field.calls.clear();
    // Sized once, before any pointer to an element is taken. The deferred callbacks keep those
    // pointers, so growing the list later, or moving the event's calls before references are
    // resolved, would leave them dangling.
    field.calls.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string itemName = name + "[" + std::to_string(i) + "]";
        const auto& item = v[i];
        // The short-circuit order matters: the keys are known to exist before item["target"] and
        // item["method"] look them up.
        if (!item.is_object() || !item.contains("target") || !item.contains("method") || !item["target"].is_string() ||
            !item["method"].is_string()) {
            c.Fail(itemName, "a call needs \"target\" and \"method\" strings");
        }
        PersistentCall& call = field.calls[i];
        call.method = item["method"].get<std::string>();
        // A missing "arg" yields a null value here, so leaving it out means the same as writing
        // null.
        call.arg = ReadArgument(item.value("arg", nlohmann::json()), c, itemName + ".arg");
        PersistentCall* slot = &call;
        c.DeferReference(itemName + ".target", item["target"].get<std::string>(),
                         [slot](Object* object) -> std::string {
                             // Runs once the object is known. The method can be checked only now,
                             // since which operations exist depends on the target's type. A
                             // returned text is the error; the target is set only when both checks
                             // pass.
                             const TypeInfo* type = object ? TypeRegistry::Of(*object) : nullptr;
                             if (!type) return "the target's type is not registered";
                             if (!type->FindOperation(slot->method))
                                 return type->name + " has no operation " + slot->method;
                             slot->target = Ref<Object>(object);
                             return {};
                         });
    }
}

void FieldCodec<PersistentEvent>::Copy(const PersistentEvent& source, PersistentEvent& target, const CopyContext& c) {
    target.calls = source.calls;
    // The assignment above copied targets that still point into the source's hierarchy. Remap
    // swaps those inside the template for their copies and leaves outside ones as they are.
    for (auto& call : target.calls) call.target = Ref<Object>(c.Remap(call.target.Get()));
}

void FieldCodec<PersistentEvent>::Show(const PersistentEvent& f, nlohmann::json& out) {
    out = nlohmann::json::array();
    for (const auto& call : f.calls) {
        out.push_back(
            {{"target", DescribeObject(call.target.Get())}, {"method", call.method}, {"arg", ShowArgument(call.arg)}});
    }
}

}  // namespace engine
