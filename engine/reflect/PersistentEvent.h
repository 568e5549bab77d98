#pragma once

#include <string>
#include <vector>

#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/OperationArg.h"
#include "engine/scene/Ref.h"

namespace engine {

// One authored call of an editor-bound event: a named operation on a target object.
struct PersistentCall {
    Ref<Object> target;
    std::string method;
    OperationArg arg;
};

// An event whose calls are authored in content, e.g.
//   "onClick": [{"target": "/Canvas#UIManager", "method": "ChoiceLifeTarget", "arg": 0}]
// Targets are checked when the content loads; a target destroyed since is skipped.
class PersistentEvent {
public:
    // Runs every call in order; failures are logged, the rest still run.
    void Invoke() const;
    bool IsEmpty() const { return calls.empty(); }

    std::vector<PersistentCall> calls;
};

template <>
struct FieldCodec<PersistentEvent> {
    static void Load(PersistentEvent& field, const nlohmann::json& v, LoadContext& c, const std::string& name);
    static void Copy(const PersistentEvent& source, PersistentEvent& target, const CopyContext& c);
    static void Show(const PersistentEvent& f, nlohmann::json& out);
};

}  // namespace engine
