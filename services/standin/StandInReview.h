#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/review/ReviewSdk.h"

namespace services {

// An in-app review SDK for the desktop: a flow request answers with a configured code
// (and a missing result when so set), a launched flow shows the rating prompt as an
// overlay until the player rates or closes it. Main thread only.
class StandInReview final : public ReviewSdk {
public:
    std::shared_ptr<ReviewManager> CreateManager() override;

    // --- set-up ---
    // The code the next requests answer with.
    void SetRequestError(ReviewErrorCode code);
    // A successful request hands back no review information.
    void SetMissingInfo(bool missing);
    // Requests throw `message` instead of answering (empty: they answer).
    void SetRequestThrows(std::string message);
    void Reset();

    // --- the frame loop and the player ---
    void Tick();
    // True while the rating prompt is on screen.
    bool PromptShowing() const { return promptShowing_; }
    // The player rates (1..5 stars) or closes (0) the prompt.
    void AnswerPrompt(int stars);
    // The stars of the last rating given (0: none).
    int LastRating() const { return lastRating_; }

private:
    friend class StandInReviewManager;
    void Request(ReviewManager::RequestCallback onCompleted);
    void Launch(const ReviewInfo& info);

    ReviewErrorCode code_ = ReviewErrorCode::NoError;
    bool missingInfo_ = false;
    std::string throws_;
    int nextFlow_ = 1;
    bool promptShowing_ = false;
    int lastRating_ = 0;
    std::vector<std::function<void()>> due_;
};

}  // namespace services
