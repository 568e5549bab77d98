#include "services/ServicesConfig.h"

#include <functional>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentJson.h"
#include "engine/core/DataFile.h"
#include "engine/core/JsonNesting.h"
#include "engine/platform/Application.h"
#include "services/Services.h"
#include "services/push/PushTypes.h"
#include "services/review/ReviewTypes.h"
#include "services/standin/StandInAdNetwork.h"
#include "services/standin/StandInConsent.h"
#include "services/standin/StandInPushAnalytics.h"
#include "services/standin/StandInReview.h"

namespace services {
namespace {

using Json = nlohmann::json;
using Change = std::function<void()>;

// The settings are a few hundred bytes; a file far larger is a mistake, refused unread.
constexpr size_t kMaxFileBytes = size_t{1024} * 1024;

// A key that is wrong: its path in the file and why.
struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Returns null for an absent key, which callers take as "keep the current setting". A key set to
// JSON null does count as present and fails the check of its type. The pointer leads into the
// parsed document and is valid only as long as that lives.
const Json* Member(const Json& object, const char* key, const std::string& path) {
    if (!object.is_object()) throw ConfigError(path + ": expected an object");
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

double Number(const Json& value, const std::string& path, double low, double high) {
    if (!value.is_number()) throw ConfigError(path + ": expected a number");
    const double number = value.get<double>();
    // Both bounds are allowed: with a high of 600, 600 passes and 600.5 does not. Written as "not
    // inside the range" so that a NaN, which fails every comparison, is refused too.
    if (!(number >= low && number <= high)) {
        throw ConfigError(path + ": expected a number from " + std::to_string(low) + " to " + std::to_string(high));
    }
    return number;
}

// Accepts an empty text; callers that need more check it themselves. Numbers are not converted.
std::string Text(const Json& value, const std::string& path) {
    if (!value.is_string()) throw ConfigError(path + ": expected a text");
    return value.get<std::string>();
}

// Takes only a JSON boolean, so 1 or "true" in quotes is refused.
bool Flag(const Json& value, const std::string& path) {
    if (!value.is_boolean()) throw ConfigError(path + ": expected true or false");
    return value.get<bool>();
}

void ReadFormat(const Json& settings, AdFormat format, const std::string& path, std::vector<Change>& changes) {
    if (const Json* v = Member(settings, "fillRate", path)) {
        const double rate = Number(*v, path + ".fillRate", 0.0, 1.0);
        changes.push_back([format, rate] { Services::AdStandIn().Settings(format).fillRate = rate; });
    }
    if (const Json* v = Member(settings, "loadSeconds", path)) {
        const auto seconds = static_cast<float>(Number(*v, path + ".loadSeconds", 0.0, 600.0));
        changes.push_back([format, seconds] { Services::AdStandIn().Settings(format).loadSeconds = seconds; });
    }
    if (const Json* v = Member(settings, "showSeconds", path)) {
        const auto seconds = static_cast<float>(Number(*v, path + ".showSeconds", 0.0, 600.0));
        changes.push_back([format, seconds] { Services::AdStandIn().Settings(format).showSeconds = seconds; });
    }
    if (const Json* v = Member(settings, "noFillText", path)) {
        std::string text = Text(*v, path + ".noFillText");
        changes.push_back([format, text] { Services::AdStandIn().Settings(format).noFillText = text; });
    }
}

void ReadAds(const Json& ads, std::vector<Change>& changes) {
    if (const Json* v = Member(ads, "initializeSeconds", "ads")) {
        const auto seconds = static_cast<float>(Number(*v, "ads.initializeSeconds", 0.0, 600.0));
        changes.push_back([seconds] { Services::AdStandIn().SetInitializeSeconds(seconds); });
    }
    if (const Json* v = Member(ads, "seed", "ads")) {
        // The range check has to come before the cast, as converting a double that uint32_t cannot
        // hold is undefined. The upper bound is the type's largest value; a fraction is cut off,
        // so 7.9 seeds with 7.
        const auto seed = static_cast<uint32_t>(Number(*v, "ads.seed", 0.0, 4294967295.0));
        changes.push_back([seed] { Services::AdStandIn().SeedFill(seed); });
    }
    if (const Json* paid = Member(ads, "paid", "ads")) {
        // The pair is always set as a whole, starting from these defaults: {"micros": 2000} queues
        // 2000 with USD, and an empty object queues 1500 with USD.
        AdValue value{1500, "USD"};
        if (const Json* v = Member(*paid, "micros", "ads.paid"))
            value.valueMicros = static_cast<int64_t>(Number(*v, "ads.paid.micros", 0.0, 1e12));
        if (const Json* v = Member(*paid, "currency", "ads.paid")) value.currencyCode = Text(*v, "ads.paid.currency");
        changes.push_back([value] { Services::AdStandIn().SetPaidValue(value); });
    }
    if (const Json* formats = Member(ads, "formats", "ads")) {
        // Needed because items() also walks an array, using its indexes as names; a list would
        // then be reported as an unknown format "0".
        if (!formats->is_object()) throw ConfigError("ads.formats: expected an object");
        for (const auto& [name, settings] : formats->items()) {
            const auto format = ParseAdFormat(name);
            if (!format)
                throw ConfigError("ads.formats." + name +
                                  ": unknown format (banner, interstitial, rewarded, rewarded-interstitial, app-open)");
            ReadFormat(settings, *format, "ads.formats." + name, changes);
        }
    }
}

// The top-level lookups pass an empty path, which never shows up in an error because ApplyText has
// already made sure the root is an object.
void ReadOthers(const Json& config, std::vector<Change>& changes) {
    if (const Json* consent = Member(config, "consent", "")) {
        if (const Json* v = Member(*consent, "required", "consent")) {
            const bool required = Flag(*v, "consent.required");
            changes.push_back([required] { Services::ConsentStandIn().SetRequired(required); });
        }
    }
    if (const Json* push = Member(config, "push", "")) {
        if (const Json* v = Member(*push, "dependencies", "push")) {
            const auto status = ParseDependencyStatus(Text(*v, "push.dependencies"));
            if (!status)
                throw ConfigError(
                    "push.dependencies: expected available, disabled, invalid, missing, permission, updating, "
                    "update-required or other");
            // Safe to dereference when the change runs, since a name that did not parse has thrown
            // above and was never queued.
            changes.push_back([status] { Services::PushStandIn().SetDependencyStatus(*status); });
        }
    }
    if (const Json* review = Member(config, "review", "")) {
        if (const Json* v = Member(*review, "requestError", "review")) {
            const auto code = ParseReviewErrorCode(Text(*v, "review.requestError"));
            if (!code)
                throw ConfigError("review.requestError: expected none, request-flow, launch-flow or store-not-found");
            changes.push_back([code] { Services::ReviewStandIn().SetRequestError(*code); });
        }
        if (const Json* v = Member(*review, "missingInfo", "review")) {
            const bool missing = Flag(*v, "review.missingInfo");
            changes.push_back([missing] { Services::ReviewStandIn().SetMissingInfo(missing); });
        }
    }
    if (const Json* platform = Member(config, "platform", "")) {
        if (const Json* v = Member(*platform, "applicationIdentifier", "platform")) {
            std::string identifier = Text(*v, "platform.applicationIdentifier");
            // The empty text needs its own test, as find_first_not_of finds nothing wrong in it.
            // "com.example.game" passes and "com.example-game" fails on the hyphen; where the dots
            // stand is not checked.
            if (identifier.empty() ||
                identifier.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._") !=
                    std::string::npos) {
                throw ConfigError(
                    "platform.applicationIdentifier: expected a package name of letters, digits, '.' and '_'");
            }
            changes.push_back([identifier] { engine::Application::SetIdentifier(identifier); });
        }
        if (const Json* v = Member(*platform, "storePage", "platform")) {
            std::string page = Text(*v, "platform.storePage");
            // rfind with position 0 can match only at the very start, which makes this a prefix
            // test. It is case-sensitive.
            if (page.rfind("https://", 0) != 0) throw ConfigError("platform.storePage: expected an https address");
            changes.push_back([page] { engine::Application::SetStorePage(page); });
        }
    }
}

}  // namespace

std::string ServicesConfig::ApplyFile(const std::filesystem::path& file) {
    // Read without blocking on a FIFO or a device, and refused unread past the size limit;
    // a link is followed, since the user named the file.
    const engine::DataFileRead read = engine::ReadDataFile(file, engine::DataFileLimits{kMaxFileBytes, true});
    if (read.status == engine::DataFileRead::Status::Missing) return file.string() + ": cannot be read";
    if (read.status == engine::DataFileRead::Status::Unreadable) return read.error;  // names the file
    // The path serves as the origin, so an error reads as file, then key, then reason.
    return ApplyText(read.contents, file.string());
}

std::string ServicesConfig::ApplyText(const std::string& text, const std::string& origin) {
    // Refused before parsing, as every content file is, so nothing walks a hostile nesting.
    if (auto tooDeep = engine::CheckJsonNesting(text, engine::kMaxContentNesting)) return origin + ": " + *tooDeep;
    // The arguments mean no parser callback, no exceptions and comments allowed in the text.
    // Malformed input therefore comes back as a discarded value, caught on the next line together
    // with valid JSON such as [1] that is not an object.
    const Json config = Json::parse(text, nullptr, false, true);
    if (config.is_discarded() || !config.is_object()) return origin + ": is not a JSON object";
    std::vector<Change> changes;
    try {
        if (const Json* ads = Member(config, "ads", "")) ReadAds(*ads, changes);
        ReadOthers(config, changes);
    } catch (const ConfigError& error) {
        return origin + ": " + error.what();
    }
    // Reached only when nothing threw: a good ads.seed followed by a bad platform.storePage
    // changes neither. Changes run in the order they were queued.
    for (const auto& change : changes) change();
    return {};
}

}  // namespace services
