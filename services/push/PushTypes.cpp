/*
 * Keeps two spellings of the dependency states: enumerator names for the log and short lower-case
 * words for parsing. They do not round-trip: DependencyStatusName gives "UnavailableDisabled", but
 * ParseDependencyStatus accepts only "disabled" for that state. A new state therefore needs both a
 * case in the switch and a row in the table.
 */
#include "services/push/PushTypes.h"

#include <utility>

namespace services {
namespace {

constexpr std::pair<DependencyStatus, const char*> kStates[] = {
    {DependencyStatus::Available, "available"},
    {DependencyStatus::UnavailableDisabled, "disabled"},
    {DependencyStatus::UnavailableInvalid, "invalid"},
    {DependencyStatus::UnavailableMissing, "missing"},
    {DependencyStatus::UnavailablePermission, "permission"},
    {DependencyStatus::UnavailableUpdating, "updating"},
    {DependencyStatus::UnavailableUpdaterequired, "update-required"},
    {DependencyStatus::UnavailableOther, "other"},
};

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only for a value outside the enumerators, which is reported as the catch-all state.
    return "UnavailableOther";
}

std::optional<DependencyStatus> ParseDependencyStatus(const std::string& name) {
    // The match is exact and case-sensitive, so "Available" finds nothing while "available" does.
    for (const auto& [status, word] : kStates) {
        if (name == word) return status;
    }
    return std::nullopt;
}

}  // namespace services
