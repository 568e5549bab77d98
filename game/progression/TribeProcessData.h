#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

// The saved progress of one life-game tribe: one flag per job of the tribe at the same
// index, true once that job's card was won or unlocked in the collection.
struct TribeProcessData {
    std::vector<bool> jobComplete;

    // The saved form: {"jobComplete": [true, false, ...]}.
    nlohmann::json ToJson() const;
    // Reads the saved form; flags that are not bools count as false, a record without the
    // list has no flags.
    static TribeProcessData FromJson(const nlohmann::json& record);
};

}  // namespace game
