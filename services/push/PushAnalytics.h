#pragma once

#include <functional>
#include <string>

#include "services/push/PushTypes.h"

namespace services {

// The push-messaging and analytics SDK as the game uses it. Its callbacks and events come
// on the SDK's own thread.
class PushAnalytics {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;

    virtual ~PushAnalytics() = default;

    // Checks (and where it can, fixes) what the SDK needs; the result comes later.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onChecked) = 0;
    // The configured application's name ("" before a successful dependency check).
    virtual std::string DefaultAppName() const = 0;
    // Records an analytics event without parameters.
    virtual void LogEvent(const std::string& name) = 0;
    // Handlers of the device's registration token and of incoming messages (replacing any
    // earlier one); an empty handler unsubscribes.
    virtual void SetTokenReceived(TokenHandler handler) = 0;
    virtual void SetMessageReceived(MessageHandler handler) = 0;
};

}  // namespace services
