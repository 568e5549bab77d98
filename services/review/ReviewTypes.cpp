/*
 * Maps short words to review outcomes by exact, case-sensitive match; "none" is a real code, while
 * an unknown word gives an empty optional.
 */
#include "services/review/ReviewTypes.h"

namespace services {

std::optional<ReviewErrorCode> ParseReviewErrorCode(const std::string& name) {
    if (name == "none") return ReviewErrorCode::NoError;
    if (name == "request-flow") return ReviewErrorCode::ErrorRequestingFlow;
    if (name == "launch-flow") return ReviewErrorCode::ErrorLaunchingFlow;
    if (name == "store-not-found") return ReviewErrorCode::StoreNotFound;
    return std::nullopt;
}

}  // namespace services
