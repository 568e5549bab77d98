#pragma once

#include <vector>

#include <nlohmann/json.hpp>

namespace game {

// The saved progress of one life-game tribe: one flag per job of the tribe at the same
// index, true once that job's card was won or unlocked in the collection.
struct TribeProcessData {
    std::vector<bool> jobComplete;

    // The saved form: {"jobComplete": [true, false, ...]}.
    nlohmann::json ToJson() const { return nlohmann::json{{"jobComplete", jobComplete}}; }
    // Reads the saved form; flags that are not bools count as false, a record without the
    // list has no flags.
    static TribeProcessData FromJson(const nlohmann::json& record) {
        TribeProcessData data;
        if (!record.is_object() || !record.contains("jobComplete") || !record["jobComplete"].is_array()) return data;
        for (const nlohmann::json& flag : record["jobComplete"]) data.jobComplete.push_back(flag.is_boolean() && flag.get<bool>());
        return data;
    }
};

}  // namespace game
