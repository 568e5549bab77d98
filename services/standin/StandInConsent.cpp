/*
 * Simulates a consent flow in which every outcome is queued by Answer and handed to the caller by
 * Tick, so no callback runs inside the call that caused it. The status is worked out on demand
 * from three flags: whether an Update succeeded, whether the region requires consent and whether
 * the player answered. A form that opens parks its callback until AnswerForm, which saves the
 * answer and queues the callback.
 */
#include "services/standin/StandInConsent.h"

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/core/StateFile.h"

namespace services {
namespace {

// The state is two flags; anything near this size is not one.
constexpr engine::StateFileLimits kConsentFileLimits{size_t{4} * 1024, 4};

}  // namespace

void StandInConsent::Update(const ConsentRequestParameters& parameters, ConsentCallback onUpdated) {
    (void)parameters;
    // A scripted error uses up one queue entry and leaves updated_ as it was, so an earlier
    // successful Update still counts.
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
    // Before the first successful Update the status is never Required, so the call reports success
    // without a form. The same happens while a form is open, which keeps that form's own callback
    // from being overwritten.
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
    if (GetPrivacyOptionsRequirementStatus() != PrivacyOptionsRequirementStatus::Required ||
        shownForm_ != ConsentForm::None) {
        Answer(std::move(onDismissed), FormError{"Privacy options form is not available."});
        return;
    }
    shownForm_ = ConsentForm::PrivacyOptions;
    formCallback_ = std::move(onDismissed);
}

bool StandInConsent::CanRequestAds() const {
    const ConsentStatus status = GetConsentStatus();
    // Obtained means the player answered, not that they agreed: after AnswerForm(false) this is
    // still true, since consented_ plays no part.
    return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

ConsentStatus StandInConsent::GetConsentStatus() const {
    // An answer from an earlier run counts before any Update, so a returning player starts at
    // Obtained and a new one at Unknown.
    if (!updated_) return answered_ ? ConsentStatus::Obtained : ConsentStatus::Unknown;
    if (!regionRequires_) return ConsentStatus::NotRequired;
    return answered_ ? ConsentStatus::Obtained : ConsentStatus::Required;
}

PrivacyOptionsRequirementStatus StandInConsent::GetPrivacyOptionsRequirementStatus() const {
    if (!updated_) return PrivacyOptionsRequirementStatus::Unknown;
    return regionRequires_ ? PrivacyOptionsRequirementStatus::Required : PrivacyOptionsRequirementStatus::NotRequired;
}

// Forgets the answer on disk too. The region setting, scripted errors and queued answers stay;
// ResetAll clears those but leaves the file untouched.
void StandInConsent::Reset() {
    updated_ = false;
    answered_ = false;
    consented_ = false;
    Store();
}

void StandInConsent::SetDataFolder(const std::filesystem::path& folder) {
    file_ = folder.empty() ? std::filesystem::path() : folder / "consent.json";
    // The old folder's answer is dropped first, so it cannot carry over when the new folder has no
    // readable file.
    answered_ = consented_ = false;
    if (!file_.empty()) ReadStoredAnswer();
}

void StandInConsent::ReadStoredAnswer() {
    const engine::StateFileRead read = engine::ReadStateFile(file_, kConsentFileLimits);
    if (read.status == engine::StateFileRead::Status::Missing) return;
    std::string problem = read.error;
    // Fields are read into locals and copied only once both are good: a valid "answered" beside a
    // malformed "consented" changes nothing.
    bool answered = false;
    bool consented = false;
    if (problem.empty()) problem = engine::ReadOptionalField(read.object, "answered", answered);
    if (problem.empty()) problem = engine::ReadOptionalField(read.object, "consented", consented);
    if (!problem.empty()) {
        engine::Log::Error("The consent state cannot be read ({0}); consent will be asked again.", problem);
        return;
    }
    answered_ = answered;
    consented_ = consented;
}

void StandInConsent::SetRequired(bool required) { regionRequires_ = required; }

void StandInConsent::SetObtained() {
    answered_ = true;
    consented_ = true;
    Store();
}

void StandInConsent::FailNextUpdate(std::string message) { updateErrors_.push_back(std::move(message)); }

void StandInConsent::FailNextForm(std::string message) { formErrors_.push_back(std::move(message)); }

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
    // Swapping the queue out lets a callback call back into this object: an answer it queues goes
    // into the emptied due_ and waits for the next Tick, without disturbing this loop.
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
    // A moved-from callback has no guaranteed state, so it is emptied explicitly.
    formCallback_ = nullptr;
}

void StandInConsent::Answer(ConsentCallback callback, std::optional<FormError> error) {
    if (!callback) return;
    due_.push_back([callback = std::move(callback), error = std::move(error)] { callback(error); });
}

void StandInConsent::Store() const {
    if (file_.empty()) return;
    const nlohmann::json saved = {{"answered", answered_}, {"consented", consented_}};
    // A failed write is only logged; the answer in memory still holds for this run.
    if (auto failure = engine::WriteDataFileAtomically(file_, saved.dump() + "\n")) {
        engine::Log::Error("The consent state cannot be written to {0}: {1}", file_.string(), *failure);
    }
}

}  // namespace services
