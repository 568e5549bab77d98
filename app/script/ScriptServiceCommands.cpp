#include <string>

#include "app/script/ScriptCommands.h"
#include "app/script/ScriptDriver.h"
#include "app/script/ScriptError.h"
#include "engine/platform/ApplicationState.h"
#include "engine/platform/Reachability.h"
#include "services/Services.h"
#include "services/push/PushTypes.h"
#include "services/review/ReviewTypes.h"
#include "services/standin/StandInAdNetwork.h"
#include "services/standin/StandInConsent.h"
#include "services/standin/StandInPushAnalytics.h"
#include "services/standin/StandInReview.h"

namespace app {
namespace {

using services::Services;

// The names in the message must be kept in step with those ParseAdFormat accepts.
services::AdFormat FormatArgument(const ScriptLine& line, int index) {
    const auto format = services::ParseAdFormat(line.Argument(index));
    if (!format) {
        throw ScriptError("FORMAT must be banner, interstitial, rewarded, rewarded-interstitial or app-open, not \"" +
                          line.Argument(index) + "\"");
    }
    return *format;
}

// The match is exact, so "On" or "1" is an error, not a silent off.
bool OnOffArgument(const ScriptLine& line, int index) {
    const std::string& word = line.Argument(index);
    if (word != "on" && word != "off") throw ScriptError("expected on or off, not \"" + word + "\"");
    return word == "on";
}

// The rest of the line from argument `from` on, joined by single spaces.
std::string TextFrom(const ScriptLine& line, int from) {
    // Starts empty, so a `from` equal to the argument count gives "". Spacing between words is
    // already gone: two unquoted words with three spaces between them come out with one, while a
    // quoted word keeps its inner spaces.
    std::string text;
    for (int i = from; i < line.ArgumentCount(); ++i) text += (i > from ? " " : "") + line.Argument(i);
    return text;
}

// Shown both for a wrong argument count and for an unknown word, so a new ad command belongs here
// too.
constexpr const char* kAdUsage = "ad fill FORMAT on|off · ad fail-next FORMAT TEXT · ad reward · ad close · ad click";

ScriptDriver::Action Ad(const ScriptLine& line) {
    line.RequireArguments(1, 64, kAdUsage);
    const std::string& what = line.Argument(0);
    if (what == "fill") {
        line.RequireArguments(3, 3, "ad fill FORMAT on|off");
        const services::AdFormat format = FormatArgument(line, 1);
        // The rate is set to one of two extremes: "ad fill banner off" gives 0.0 for the banner
        // format.
        const double rate = OnOffArgument(line, 2) ? 1.0 : 0.0;
        return [format, rate] { Services::AdStandIn().Settings(format).fillRate = rate; };
    }
    if (what == "fail-next") {
        // The count includes the word fail-next itself, so 3 means the format and at least one
        // word of text, which TextFrom picks up at index 2.
        line.RequireArguments(3, 64, "ad fail-next FORMAT TEXT");
        const services::AdFormat format = FormatArgument(line, 1);
        const std::string text = TextFrom(line, 2);
        return [format, text] { Services::AdStandIn().FailNextLoad(format, text); };
    }
    // The words left take nothing after them, so "ad close now" stops here with the usage text.
    line.RequireArguments(1, 1, kAdUsage);
    if (what == "reward") return [] { Services::AdStandIn().WatchToEnd(); };
    if (what == "close") return [] { Services::AdStandIn().CloseEarly(); };
    if (what == "click") return [] { Services::AdStandIn().Click(); };
    throw ScriptError(std::string("unknown ad command \"") + what + "\" (" + kAdUsage + ")");
}

constexpr const char* kConsentUsage =
    "consent require|not-required|obtained|reset|accept|decline · consent error TEXT · consent form-error TEXT";

ScriptDriver::Action Consent(const ScriptLine& line) {
    line.RequireArguments(1, 64, kConsentUsage);
    const std::string& what = line.Argument(0);
    // Handled before the one-word check below, which would refuse a TEXT.
    if (what == "error" || what == "form-error") {
        line.RequireArguments(1, 64, "consent " + what + " TEXT");
        const std::string text = TextFrom(line, 1);  // may be empty: an error without a message
        if (what == "error") return [text] { Services::ConsentStandIn().FailNextUpdate(text); };
        return [text] { Services::ConsentStandIn().FailNextForm(text); };
    }
    line.RequireArguments(1, 1, kConsentUsage);
    if (what == "require") return [] { Services::ConsentStandIn().SetRequired(true); };
    if (what == "not-required") return [] { Services::ConsentStandIn().SetRequired(false); };
    if (what == "obtained") return [] { Services::ConsentStandIn().SetObtained(); };
    if (what == "reset") return [] { Services::ConsentStandIn().Reset(); };
    if (what == "accept") return [] { Services::ConsentStandIn().AnswerForm(true); };
    if (what == "decline") return [] { Services::ConsentStandIn().AnswerForm(false); };
    throw ScriptError("unknown consent command \"" + what + "\" (" + kConsentUsage + ")");
}

// Both words set an override: online forces a local network connection and does not hand back to
// the real state of the device.
ScriptDriver::Action Net(const ScriptLine& line) {
    line.RequireArguments(1, 1, "net offline|online");
    const std::string& what = line.Argument(0);
    if (what == "offline") return [] { engine::SetReachabilityOverride(engine::NetworkReachability::NotReachable); };
    if (what == "online")
        return [] { engine::SetReachabilityOverride(engine::NetworkReachability::ViaLocalAreaNetwork); };
    throw ScriptError("net takes offline or online, not \"" + what + "\"");
}

ScriptDriver::Action Push(const ScriptLine& line) {
    line.RequireArguments(1, 2, "push TITLE BODY · push --silent (a message without a notification)");
    services::PushMessage message;
    message.from = "script";
    // Tested before the two-argument check, which would refuse it. With two arguments, --silent is
    // taken as an ordinary title.
    if (line.ArgumentCount() == 1 && line.Argument(0) == "--silent") {
        return [message] { Services::PushStandIn().Deliver(message); };
    }
    line.RequireArguments(2, 2, "push TITLE BODY");
    // Only this branch fills in the notification; a title or body of several words needs quotes,
    // or the count passes 2.
    message.notification = services::PushNotification{line.Argument(0), line.Argument(1)};
    return [message] { Services::PushStandIn().Deliver(message); };
}

constexpr const char* kReviewUsage =
    "review error none|request-flow|launch-flow|store-not-found · review no-info · review rate STARS · review close";

ScriptDriver::Action Review(const ScriptLine& line) {
    line.RequireArguments(1, 2, kReviewUsage);
    const std::string& what = line.Argument(0);
    if (what == "error") {
        line.RequireArguments(2, 2, "review error CODE");
        const auto code = services::ParseReviewErrorCode(line.Argument(1));
        // Checked now, so the action can dereference the captured code without a test.
        if (!code)
            throw ScriptError("CODE must be none, request-flow, launch-flow or store-not-found, not \"" +
                              line.Argument(1) + "\"");
        return [code] { Services::ReviewStandIn().SetRequestError(*code); };
    }
    if (what == "rate") {
        line.RequireArguments(2, 2, "review rate STARS");
        const int stars = line.IntArgument(1, "STARS");
        if (stars < 1 || stars > 5) throw ScriptError("STARS must be from 1 to 5");
        return [stars] { Services::ReviewStandIn().AnswerPrompt(stars); };
    }
    line.RequireArguments(1, 1, kReviewUsage);
    if (what == "no-info") return [] { Services::ReviewStandIn().SetMissingInfo(true); };
    // 0 stands for closing without a rating; "review rate 0" is refused above, so only close sends
    // it.
    if (what == "close") return [] { Services::ReviewStandIn().AnswerPrompt(0); };
    throw ScriptError("unknown review command \"" + what + "\" (" + kReviewUsage + ")");
}

}  // namespace

void AddServiceCommands(ScriptDriver& driver) {
    driver.AddCommand("ad", Ad);
    driver.AddCommand("consent", Consent);
    driver.AddCommand("net", Net);
    driver.AddCommand("push", Push);
    driver.AddCommand("review", Review);
    // The stated return type converts the inner lambda to an Action; without it the handler would
    // return the bare lambda type.
    driver.AddCommand("pause", [](const ScriptLine& line) -> ScriptDriver::Action {
        line.RequireArguments(0, 0, "pause");
        return [] { engine::ApplicationState::SetPaused(true); };
    });
    driver.AddCommand("resume", [](const ScriptLine& line) -> ScriptDriver::Action {
        line.RequireArguments(0, 0, "resume");
        return [] { engine::ApplicationState::SetPaused(false); };
    });
}

}  // namespace app
