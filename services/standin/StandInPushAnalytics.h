#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "services/push/PushAnalytics.h"
#include "services/standin/CallbackThread.h"
#include "services/standin/PushFolder.h"

namespace services {

// A push/analytics SDK for the desktop: the dependency check answers a configured state,
// analytics events are appended as JSON lines to "analytics.jsonl" in the data folder, a
// registration token is handed to the token handler once the check passed, and push
// messages are delivered from JSON files dropped into the "push" folder of the data folder
// (see PushFolder; it is looked at every quarter of a second). Callbacks come on the
// stand-ins' thread.
class StandInPushAnalytics final : public PushAnalytics {
public:
    explicit StandInPushAnalytics(CallbackThread& thread);

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onChecked) override;
    std::string DefaultAppName() const override;
    void LogEvent(const std::string& name) override;
    void SetTokenReceived(TokenHandler handler) override;
    void SetMessageReceived(MessageHandler handler) override;

    // --- set-up ---
    void SetDataFolder(const std::filesystem::path& folder);
    void SetDependencyStatus(DependencyStatus status);
    // Sends `message` to the device (delivered at the next Tick).
    void Deliver(PushMessage message);
    void Reset();

    // --- the frame loop (main thread) ---
    // Looks at the push folder when it is due and delivers what is due on the callback thread.
    void Tick(float seconds);

    // The analytics file (empty without a data folder).
    std::filesystem::path AnalyticsFile() const;
    // The push folder that messages are read from.
    std::filesystem::path PushFolder() const;

private:
    CallbackThread& thread_;
    mutable std::mutex mutex_;
    std::filesystem::path folder_;
    services::PushFolder pushFolder_;  // qualified: the PushFolder() accessor hides the name
    DependencyStatus status_ = DependencyStatus::Available;
    bool available_ = false;
    bool tokenSent_ = false;
    TokenHandler onToken_;
    MessageHandler onMessage_;
    std::vector<std::function<void()>> due_;
    std::vector<PushMessage> inbox_;
    float sinceFolderRead_ = 0.0f;
};

}  // namespace services
