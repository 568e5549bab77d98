/*
 * Collects callbacks under mutex_ and has Tick run them on the callback thread.
 * CheckAndFixDependencies has to find the SDK available before SetTokenReceived will queue a
 * token. Messages from Deliver and from the push folder share one inbox, which Tick empties once a
 * message handler is set.
 */
#include "services/standin/StandInPushAnalytics.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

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
        // Takes bits 24 to 27, since the low bits of such a generator repeat quickly. A state of
        // 0x5A000000 gives 0x5A, masked to 10, so the digit is 'a'.
        token += kDigits[(state >> 24) & 15u];
    }
    return token;
}

}  // namespace

StandInPushAnalytics::StandInPushAnalytics(CallbackThread& thread) : thread_(thread) {}

void StandInPushAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> onChecked) {
    std::lock_guard lock(mutex_);
    // The callback reports the status as it was at this call, even if the setting changes before
    // Tick. available_ changes right away, so a token handler set next already qualifies.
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
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    const nlohmann::json line = {{"event", name}, {"timeMillis", millis.count()}};
    // Opened for appending on each event and closed on return, so every line reaches the file
    // without waiting for a later flush.
    std::ofstream out(folder_ / "analytics.jsonl", std::ios::app);
    out << line.dump() << "\n";
}

void StandInPushAnalytics::SetTokenReceived(TokenHandler handler) {
    std::lock_guard lock(mutex_);
    onToken_ = std::move(handler);
    // A handler set before the check passed queues no token; it has to be set again afterwards.
    // tokenSent_ limits this to one token until Reset.
    if (onToken_ && available_ && !tokenSent_) {
        tokenSent_ = true;
        due_.push_back([this, token = RandomToken()] {
            // Looks the handler up at delivery, so a replacement set in the meantime gets the
            // token. The call is made without the lock because the handler may call back into this
            // object.
            TokenHandler current;
            {
                std::lock_guard inner(mutex_);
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
            // Set to zero rather than reduced by the interval, so a long frame causes one read,
            // not several. At 60 frames a second that is a read about every 15 frames.
            sinceFolderRead_ = 0.0f;
            ReadDroppedMessages();
        }
        due.swap(due_);
        // Without a handler the messages stay in inbox_ and go out at the first Tick after one is
        // set.
        if (onMessage_) {
            for (auto& message : inbox_) {
                due.push_back([handler = onMessage_, message = std::move(message)] { handler(message); });
            }
            inbox_.clear();
        }
    }
    // Called with mutex_ released, because callbacks may use methods that lock it, such as
    // LogEvent.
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

// Tick calls this with mutex_ held, so it must not lock it again.
void StandInPushAnalytics::ReadDroppedMessages() {
    if (folder_.empty()) return;
    std::error_code error;
    const std::filesystem::path inboxFolder = folder_ / "push";
    if (!std::filesystem::is_directory(inboxFolder, error)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(inboxFolder, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes delivery follow the file names as text, so
    // "10.json" comes before "2.json".
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        // Removed before parsing, so a malformed file is not picked up again at the next read. The
        // stream is closed first because Windows can refuse to delete an open file.
        std::filesystem::remove(file, error);
        const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
        if (!json.is_object()) continue;  // not a message: dropped, as the network would
        try {
            PushMessage message;
            message.from = json.value("from", std::string());
            // Either field is enough: {"title": "Hi"} gives a notification with an empty body.
            if (json.contains("title") || json.contains("body")) {
                message.notification = PushNotification{json.value("title", std::string()), json.value("body", std::string())};
            }
            inbox_.push_back(std::move(message));
        } catch (const nlohmann::json::exception&) {
            // A field of the wrong type: not a message either.
        }
    }
}

}  // namespace services
