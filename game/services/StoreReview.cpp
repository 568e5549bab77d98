/*
 * Requests the store's rating prompt in two steps, first a review info object and then the prompt
 * launched with it. An exception at the request, an error code or a missing info object leads to
 * OpenUrl, which opens the store page instead.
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

// Clears the shared reference only if it still points here, so a component that awoke later stays
// registered.
void StoreReview::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

void StoreReview::LaunchReview() {
    // Saved before the request, so the flag is set whatever the outcome.
    engine::SaveStore::SaveBool("isReview", true);
    try {
        _reviewManager = services::Services::Review().CreateManager();
        _reviewManager->RequestReviewFlow(
            [self = engine::Ref<StoreReview>(this)](services::ReviewErrorCode code,
                                                    std::optional<services::ReviewInfo> info) {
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
    // The manager is a member because this second step needs it after LaunchReview has returned.
    _reviewManager->LaunchReviewFlow(*info);
}

namespace {

// `page` with the query pair `pair` added: after "?" when the page has no query yet, after
// "&" when it has one, and before a "#fragment", which always ends an address.
std::string WithQueryPair(const std::string& page, const std::string& pair) {
    const size_t fragmentAt = page.find('#');
    const std::string base = page.substr(0, fragmentAt);
    const std::string fragment = fragmentAt == std::string::npos ? "" : page.substr(fragmentAt);
    std::string joiner = "?";
    // "page?a=1#top" with "id=g" becomes "page?a=1&id=g#top"; "page?" already ends in a separator,
    // so it becomes "page?id=g".
    if (base.find('?') != std::string::npos) joiner = base.back() == '?' || base.back() == '&' ? "" : "&";
    return base + joiner + pair + fragment;
}

}  // namespace

std::string StoreReview::StorePageAddress() {
    return WithQueryPair(engine::Application::StorePage(), "id=" + engine::Application::Identifier());
}

void StoreReview::OpenUrl() { engine::Application::OpenURL(StorePageAddress()); }

void StoreReview::Reflect(engine::TypeBuilder<StoreReview>& type) {
    type.Operation("LaunchReview", &StoreReview::LaunchReview).Operation("OpenUrl", &StoreReview::OpenUrl);
}

}  // namespace game
