#include "services/standin/StandInReview.h"

#include <stdexcept>

namespace services {

// A manager that forwards to the stand-in that made it.
class StandInReviewManager final : public ReviewManager {
public:
    explicit StandInReviewManager(StandInReview& review) : review_(review) {}
    void RequestReviewFlow(RequestCallback onCompleted) override { review_.Request(std::move(onCompleted)); }
    void LaunchReviewFlow(const ReviewInfo& info) override { review_.Launch(info); }

private:
    StandInReview& review_;
};

std::shared_ptr<ReviewManager> StandInReview::CreateManager() { return std::make_shared<StandInReviewManager>(*this); }

void StandInReview::SetRequestError(ReviewErrorCode code) { code_ = code; }

void StandInReview::SetMissingInfo(bool missing) { missingInfo_ = missing; }

void StandInReview::SetRequestThrows(std::string message) { throws_ = std::move(message); }

// Assigning a fresh object also drops queued answers; existing managers still refer to this same
// instance.
void StandInReview::Reset() { *this = StandInReview(); }

void StandInReview::Tick() {
    std::vector<std::function<void()>> due;
    due.swap(due_);
    for (auto& deliver : due) deliver();
}

void StandInReview::AnswerPrompt(int stars) {
    if (!promptShowing_) return;
    promptShowing_ = false;
    // Closing with 0 keeps the earlier rating: after 4 and then 0, LastRating is still 4.
    if (stars > 0) lastRating_ = stars;
}

void StandInReview::Request(ReviewManager::RequestCallback onCompleted) {
    // Thrown straight from the request, with nothing queued.
    if (!throws_.empty()) throw std::runtime_error(throws_);
    std::optional<ReviewInfo> info;
    if (code_ == ReviewErrorCode::NoError && !missingInfo_) info = ReviewInfo{nextFlow_++};
    // Code and info are captured now, so later setting changes do not affect this answer.
    due_.push_back([onCompleted = std::move(onCompleted), code = code_, info] {
        if (onCompleted) onCompleted(code, info);
    });
}

void StandInReview::Launch(const ReviewInfo& info) {
    (void)info;
    promptShowing_ = true;
}

}  // namespace services
