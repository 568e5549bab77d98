#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/consent/ConsentSdk.h"

namespace services {

// Which form the consent stand-in shows on screen.
enum class ConsentForm { None, Consent, PrivacyOptions };

// A consent SDK for the desktop: whether the player's region requires consent is a
// setting, the answer the player gave is kept in "consent.json" in the data folder, and
// its forms are shown as overlays that wait for the player's answer. Errors can be
// scripted. Main thread only; answers come at the next Tick.
class StandInConsent final : public ConsentSdk {
public:
    void Update(const ConsentRequestParameters& parameters, ConsentCallback onUpdated) override;
    void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) override;
    void ShowPrivacyOptionsForm(ConsentCallback onDismissed) override;
    bool CanRequestAds() const override;
    ConsentStatus GetConsentStatus() const override;
    PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const override;
    void Reset() override;

    // --- set-up ---
    // The folder whose "consent.json" keeps the answer; reads it (a missing file means no
    // answer yet; an unreadable one, or one with a field of the wrong type, is logged and
    // means no answer yet too).
    void SetDataFolder(const std::filesystem::path& folder);
    // Whether the player's region requires consent (takes effect at the next Update).
    void SetRequired(bool required);
    // Stores the player's consent as given, as an earlier run would have.
    void SetObtained();
    // The next Update fails with `message`.
    void FailNextUpdate(std::string message);
    // The next consent or privacy options form fails to load with `message`.
    void FailNextForm(std::string message);
    // Back to the start-up state (no data folder, not required, nothing pending).
    void ResetAll();

    // --- the frame loop and the player (main thread) ---
    // Delivers the answers that are due.
    void Tick();
    ConsentForm ShownForm() const { return shownForm_; }
    // The player answers the form on screen: gives consent (true) or declines (false).
    void AnswerForm(bool consent);

private:
    void Answer(ConsentCallback callback, std::optional<FormError> error);
    void ReadStoredAnswer();
    void Store() const;

    std::filesystem::path file_;
    bool regionRequires_ = false;
    bool updated_ = false;
    bool answered_ = false;
    bool consented_ = false;
    std::deque<std::string> updateErrors_;
    std::deque<std::string> formErrors_;
    ConsentForm shownForm_ = ConsentForm::None;
    ConsentCallback formCallback_;
    std::vector<std::function<void()>> due_;
};

}  // namespace services
