#pragma once

#include <functional>
#include <optional>
#include <string>

namespace services {

// The outcome of the push/analytics SDK's dependency check.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther
};

// The state's name as the log prints it ("UnavailableDisabled").
const char* DependencyStatusName(DependencyStatus status);
// The state named `name` ("available", "disabled", "invalid", "missing", "permission",
// "updating", "update-required", "other"), or nothing.
std::optional<DependencyStatus> ParseDependencyStatus(const std::string& name);

// The visible part of a push message.
struct PushNotification {
    std::string title;
    std::string body;
};

// A push message: who sent it and, optionally, its notification.
struct PushMessage {
    std::string from;
    std::optional<PushNotification> notification;
};

}  // namespace services
