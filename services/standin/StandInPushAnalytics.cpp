/*
 * Stands in for a push and analytics service. Calls and incoming messages only fill queues under
 * mutex_, and Tick drains them, running the callbacks on the callback thread after the lock is
 * released. Analytics events skip the queues and are appended to the file at once. A token needs a
 * passed dependency check first, while messages need only a handler.
 */
#include "services/standin/StandInPushAnalytics.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"

namespace services {
namespace {

// How often the push folder is looked at, in real seconds.
constexpr float kFolderReadSeconds = 0.25f;

std::string RandomToken() {
    // A token that looks like one; it identifies nothing and is never written anywhere.
    static const char kDigits[] = "0123456789abcdef";
    const auto seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::string token;
    unsigned state = seed | 1u;
    for (int i = 0; i < 64; ++i) {
        state = state * 1664525u + 1013904223u;
        // Takes bits 24 to 27 of the state, because the low bits of a generator that wraps at a
        // power of two repeat after short cycles.
        token += kDigits[(state >> 24) & 15u];
    }
    return token;
}

}  // namespace

StandInPushAnalytics::StandInPushAnalytics(CallbackThread& thread) : thread_(thread) {}

void StandInPushAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> onChecked) {
    std::lock_guard lock(mutex_);
    // The status is fixed at the time of the call, so a later SetDependencyStatus does not alter
    // an answer already queued. available_ changes at once, before the callback runs.
    const DependencyStatus status = status_;
    available_ = status == DependencyStatus::Available;
    due_.push_back([onChecked = std::move(onChecked), status] {
        if (onChecked) onChecked(status);
    });
}

std::string StandInPushAnalytics::DefaultAppName() const {
    std::lock_guard lock(mutex_);
    return available_ ? "[DEFAULT]" : "";
}

void StandInPushAnalytics::LogEvent(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (folder_.empty()) return;
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    const nlohmann::json line = {{"event", name}, {"timeMillis", millis.count()}};
    // Without an indent the record stays on one line, as the JSON lines format needs. The replace
    // handler substitutes invalid UTF-8 in the name, where the default would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // Appended only to a regular file of the data folder: never through a link, never into a
    // FIFO that would block.
    if (auto failure = engine::AppendToDataFile(folder_ / "analytics.jsonl", text)) {
        engine::Log::Error("The analytics event {0} could not be recorded: {1}", name, *failure);
    }
}

void StandInPushAnalytics::SetTokenReceived(TokenHandler handler) {
    std::lock_guard lock(mutex_);
    onToken_ = std::move(handler);
    // The token is queued here and not by the check, so the handler has to be set after a check
    // that found Available. tokenSent_ limits it to one token until Reset.
    if (onToken_ && available_ && !tokenSent_) {
        tokenSent_ = true;
        due_.push_back([this, token = RandomToken()] {
            TokenHandler current;
            {
                std::lock_guard inner(mutex_);
                // The handler is looked up at delivery, so one replaced or cleared in the meantime
                // is respected. It is called outside the lock because it may call this object,
                // whose mutex is not recursive.
                current = onToken_;
            }
            if (current) current(token);
        });
    }
}

void StandInPushAnalytics::SetMessageReceived(MessageHandler handler) {
    std::lock_guard lock(mutex_);
    onMessage_ = std::move(handler);
}

void StandInPushAnalytics::SetDataFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(mutex_);
    folder_ = folder;
    pushFolder_.SetFolder(folder.empty() ? std::filesystem::path() : folder / "push");
}

void StandInPushAnalytics::SetDependencyStatus(DependencyStatus status) {
    std::lock_guard lock(mutex_);
    status_ = status;
}

void StandInPushAnalytics::Deliver(PushMessage message) {
    std::lock_guard lock(mutex_);
    inbox_.push_back(std::move(message));
}

void StandInPushAnalytics::Reset() {
    std::lock_guard lock(mutex_);
    folder_.clear();
    pushFolder_.SetFolder({});
    status_ = DependencyStatus::Available;
    available_ = tokenSent_ = false;
    onToken_ = nullptr;
    onMessage_ = nullptr;
    due_.clear();
    inbox_.clear();
    sinceFolderRead_ = 0.0f;
}

void StandInPushAnalytics::Tick(float seconds) {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        sinceFolderRead_ += seconds;
        if (sinceFolderRead_ >= kFolderReadSeconds) {
            // The remainder is dropped, so a long frame causes one look, not several. With frames
            // of 0.1 s the folder is read on every third frame, at about 0.3 s.
            sinceFolderRead_ = 0.0f;
            for (auto& message : pushFolder_.Look()) inbox_.push_back(std::move(message));
        }
        due.swap(due_);
        // Without a handler the messages stay in inbox_ and go out at the first Tick after one is
        // set. They follow the callbacks already in due.
        if (onMessage_) {
            for (auto& message : inbox_) {
                due.push_back([handler = onMessage_, message = std::move(message)] { handler(message); });
            }
            inbox_.clear();
        }
    }
    // Runs after the lock is released: this thread waits here, so a callback that needed mutex_
    // would otherwise deadlock.
    thread_.RunAndWait(std::move(due));
}

std::filesystem::path StandInPushAnalytics::AnalyticsFile() const {
    std::lock_guard lock(mutex_);
    return folder_.empty() ? std::filesystem::path() : folder_ / "analytics.jsonl";
}

std::filesystem::path StandInPushAnalytics::PushFolder() const {
    std::lock_guard lock(mutex_);
    return folder_.empty() ? std::filesystem::path() : folder_ / "push";
}

}  // namespace services
