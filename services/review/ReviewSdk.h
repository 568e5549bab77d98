#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "services/review/ReviewTypes.h"

namespace services {

// One review manager of the in-app review SDK: request a flow, then launch it. Main
// thread; completions come during a later frame.
class ReviewManager {
public:
    using RequestCallback = std::function<void(ReviewErrorCode code, std::optional<ReviewInfo> info)>;

    virtual ~ReviewManager() = default;
    // Asks the store for a review flow. Throws std::runtime_error when the store cannot even
    // be asked.
    virtual void RequestReviewFlow(RequestCallback onCompleted) = 0;
    // Shows the store's rating prompt; what the player does there is not reported.
    virtual void LaunchReviewFlow(const ReviewInfo& info) = 0;
};

// The in-app review SDK: hands out review managers.
class ReviewSdk {
public:
    virtual ~ReviewSdk() = default;
    virtual std::shared_ptr<ReviewManager> CreateManager() = 0;
};

}  // namespace services
