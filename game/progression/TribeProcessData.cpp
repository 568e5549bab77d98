/*
 * Converts a tribe's job flags to and from JSON, keeping their order because the position is the
 * job index.
 */
#include "game/progression/TribeProcessData.h"

#include <nlohmann/json.hpp>

namespace game {

nlohmann::json TribeProcessData::ToJson() const { return nlohmann::json{{"jobComplete", jobComplete}}; }

TribeProcessData TribeProcessData::FromJson(const nlohmann::json& record) {
    TribeProcessData data;
    if (!record.is_object() || !record.contains("jobComplete") || !record["jobComplete"].is_array()) return data;
    for (const nlohmann::json& flag : record["jobComplete"]) {
        // A non-bool still takes its place: [true, 1, true] becomes true, false, true.
        data.jobComplete.push_back(flag.is_boolean() && flag.get<bool>());
    }
    return data;
}

}  // namespace game
