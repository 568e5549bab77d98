/*
 * Works in two steps: LaunchReview creates a review manager and asks it for a review flow, and the
 * answer arrives in OnRequestCompleted, which either launches the flow with the returned info or
 * falls back to the store page. The manager is held in a member because the second step needs it
 * after LaunchReview has returned.
 */
#include "game/services/StoreReview.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/save/SaveStore.h"
#include "services/Services.h"

namespace game {
void StoreReview::Awake() { instance_ = this; }

void StoreReview::OnDestroy() {
    // Clears the reference only while it still points here, so destroying an older component
    // cannot erase a newer one that registered itself in Awake.
    if (instance_.Get() == this) instance_ = nullptr;
}

void StoreReview::LaunchReview() {
    // Saved before the request is made, so the flag stays true even if the request fails.
    engine::SaveStore::SaveBool("isReview", true);
    try {
        _reviewManager = services::Services::Review().CreateManager();
        _reviewManager->RequestReviewFlow(
            [self = engine::Ref<StoreReview>(this)](services::ReviewErrorCode code, std::optional<services::ReviewInfo> info) {
                // If the component is gone when the answer arrives, the reference yields null and
                // the answer is dropped.
                if (StoreReview* review = self.Get()) review->OnRequestCompleted(code, info);
            });
    } catch (const std::exception& error) {
        OpenUrl();
        engine::Log::Info(error.what());
    }
}

void StoreReview::OnRequestCompleted(services::ReviewErrorCode code, std::optional<services::ReviewInfo> info) {
    if (code != services::ReviewErrorCode::NoError) {
        OpenUrl();
        return;
    }
    if (!info) {
        engine::Log::Info("playReviewInfo Null");
        OpenUrl();
        return;
    }
    engine::Log::Info("playReviewInfo Not Null!");
    _reviewManager->LaunchReviewFlow(*info);
}

std::string StoreReview::StorePageAddress() { return engine::Application::StorePage() + "?id=" + engine::Application::Identifier(); }

void StoreReview::OpenUrl() { engine::Application::OpenURL(StorePageAddress()); }

void StoreReview::Reflect(engine::TypeBuilder<StoreReview>& type) {
    type.Operation("LaunchReview", &StoreReview::LaunchReview).Operation("OpenUrl", &StoreReview::OpenUrl);
}

}  // namespace game
