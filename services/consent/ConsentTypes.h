#pragma once

#include <functional>
#include <optional>
#include <string>

namespace services {

// The player's advertising-consent state as the consent SDK keeps it.
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
// Whether the game must offer a way back into the privacy options.
enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };

// The status's name as the log prints it ("Obtained").
const char* ConsentStatusName(ConsentStatus status);

// A problem the consent SDK reports.
struct FormError {
    std::string message;
};

// Parameters of a consent information update; nothing set means the defaults.
struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

// Receives a form error, or nothing on success.
using ConsentCallback = std::function<void(const std::optional<FormError>& error)>;

}  // namespace services
