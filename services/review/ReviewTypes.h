#pragma once

#include <optional>
#include <string>

namespace services {

// The in-app review SDK's outcome codes.
enum class ReviewErrorCode { NoError, ErrorRequestingFlow, ErrorLaunchingFlow, StoreNotFound };

// The code named `name` ("none", "request-flow", "launch-flow", "store-not-found"), or nothing.
std::optional<ReviewErrorCode> ParseReviewErrorCode(const std::string& name);

// What a successful flow request hands back to launch the prompt with.
struct ReviewInfo {
    int flowId = 0;
};

}  // namespace services
