/*
 * Derives the consent status from the region setting, whether an Update succeeded and whether an
 * answer is stored. Requests never call back directly: Answer queues the result and Tick delivers
 * it. A form request is either answered through that queue or puts a form on screen and parks its
 * callback until AnswerForm. Scripted errors come first, one used up per call.
 */
#include "services/standin/StandInConsent.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace services {

void StandInConsent::Update(const ConsentRequestParameters& parameters, ConsentCallback onUpdated) {
    (void)parameters;
    // A scripted failure leaves updated_ alone, so a failed first update keeps the status Unknown,
    // or Obtained if an answer was loaded from disk.
    if (!updateErrors_.empty()) {
        std::string message = std::move(updateErrors_.front());
        updateErrors_.pop_front();
        Answer(std::move(onUpdated), FormError{std::move(message)});
        return;
    }
    updated_ = true;
    Answer(std::move(onUpdated), std::nullopt);
}

void StandInConsent::LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) {
    if (!formErrors_.empty()) {
        std::string message = std::move(formErrors_.front());
        formErrors_.pop_front();
        Answer(std::move(onDismissed), FormError{std::move(message)});
        return;
    }
    // Nothing to ask is a success, not an error. A request made while a form is open also ends
    // here, which keeps the first request's formCallback_ from being overwritten.
    if (GetConsentStatus() != ConsentStatus::Required || shownForm_ != ConsentForm::None) {
        Answer(std::move(onDismissed), std::nullopt);
        return;
    }
    shownForm_ = ConsentForm::Consent;
    formCallback_ = std::move(onDismissed);
}

void StandInConsent::ShowPrivacyOptionsForm(ConsentCallback onDismissed) {
    if (!formErrors_.empty()) {
        std::string message = std::move(formErrors_.front());
        formErrors_.pop_front();
        Answer(std::move(onDismissed), FormError{std::move(message)});
        return;
    }
    // This ignores answered_, so a player who has already answered can open the form again and
    // change the answer.
    if (GetPrivacyOptionsRequirementStatus() != PrivacyOptionsRequirementStatus::Required || shownForm_ != ConsentForm::None) {
        Answer(std::move(onDismissed), FormError{"Privacy options form is not available."});
        return;
    }
    shownForm_ = ConsentForm::PrivacyOptions;
    formCallback_ = std::move(onDismissed);
}

bool StandInConsent::CanRequestAds() const {
    const ConsentStatus status = GetConsentStatus();
    return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

// Only the fact of an answer counts, not its content: declining also gives Obtained. A stored
// answer gives Obtained before any Update, and after an Update in a region without the requirement
// the status becomes NotRequired.
ConsentStatus StandInConsent::GetConsentStatus() const {
    if (!updated_) return answered_ ? ConsentStatus::Obtained : ConsentStatus::Unknown;
    if (!regionRequires_) return ConsentStatus::NotRequired;
    return answered_ ? ConsentStatus::Obtained : ConsentStatus::Required;
}

PrivacyOptionsRequirementStatus StandInConsent::GetPrivacyOptionsRequirementStatus() const {
    if (!updated_) return PrivacyOptionsRequirementStatus::Unknown;
    return regionRequires_ ? PrivacyOptionsRequirementStatus::Required : PrivacyOptionsRequirementStatus::NotRequired;
}

// Also overwrites the stored answer, so the next run starts unanswered. The region setting, an
// open form and queued answers stay.
void StandInConsent::Reset() {
    updated_ = false;
    answered_ = false;
    consented_ = false;
    Store();
}

void StandInConsent::SetDataFolder(const std::filesystem::path& folder) {
    file_ = folder.empty() ? std::filesystem::path() : folder / "consent.json";
    // Cleared before reading, so an answer from the previous folder does not survive when the new
    // one has no file.
    answered_ = consented_ = false;
    if (file_.empty()) return;
    std::ifstream in(file_);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad or empty text gives a discarded value, which the is_object
    // check below catches.
    const nlohmann::json saved = nlohmann::json::parse(text.str(), nullptr, false);
    if (!saved.is_object()) {
        engine::Log::Error("The consent state in " + file_.string() + " cannot be read; consent will be asked again.");
        return;
    }
    answered_ = saved.value("answered", false);
    consented_ = saved.value("consented", false);
}

void StandInConsent::SetRequired(bool required) { regionRequires_ = required; }

void StandInConsent::SetObtained() {
    answered_ = true;
    consented_ = true;
    Store();
}

void StandInConsent::FailNextUpdate(std::string message) { updateErrors_.push_back(std::move(message)); }

void StandInConsent::FailNextForm(std::string message) { formErrors_.push_back(std::move(message)); }

// Forgets the file path without calling Store, so the answer saved on disk is left as it is.
void StandInConsent::ResetAll() {
    file_.clear();
    regionRequires_ = updated_ = answered_ = consented_ = false;
    updateErrors_.clear();
    formErrors_.clear();
    shownForm_ = ConsentForm::None;
    formCallback_ = nullptr;
    due_.clear();
}

void StandInConsent::Tick() {
    std::vector<std::function<void()>> due;
    // Swapping first lets a callback make a new request during the loop; its answer lands in due_
    // and waits for the next Tick.
    due.swap(due_);
    for (auto& deliver : due) deliver();
}

void StandInConsent::AnswerForm(bool consent) {
    if (shownForm_ == ConsentForm::None) return;
    shownForm_ = ConsentForm::None;
    answered_ = true;
    consented_ = consent;
    Store();
    Answer(std::move(formCallback_), std::nullopt);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    formCallback_ = nullptr;
}

void StandInConsent::Answer(ConsentCallback callback, std::optional<FormError> error) {
    if (!callback) return;
    due_.push_back([callback = std::move(callback), error = std::move(error)] { callback(error); });
}

void StandInConsent::Store() const {
    if (file_.empty()) return;
    const nlohmann::json saved = {{"answered", answered_}, {"consented", consented_}};
    // Writing beside the file and renaming keeps the old answer intact if the write fails. The
    // inner scope closes the stream before the rename, which Windows may refuse for an open file.
    const std::filesystem::path temporary = file_.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << saved.dump() << "\n";
        if (!out.flush()) {
            engine::Log::Error("The consent state cannot be written to " + file_.string() + ".");
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file_, error);
    if (error) engine::Log::Error("The consent state cannot be written to " + file_.string() + ": " + error.message());
}

}  // namespace services
