#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "services/review/ReviewSdk.h"

namespace game {

// Asks the store for its rating prompt and opens the game's store page instead when the
// prompt cannot be shown. A control of the scene starts it.
class StoreReview : public engine::Component {
public:
    // The live component, or nullptr.
    static StoreReview* Instance() { return instance_.Get(); }

    // Saves "isReview" = true and asks for the rating prompt.
    void LaunchReview();
    // Opens the store's page of this game.
    void OpenUrl();
    // The address OpenUrl hands to the system: the store page setting with the query pair
    // id = the app's identifier, joined to a query the setting already has with "&".
    static std::string StorePageAddress();

    void Awake() override;
    void OnDestroy() override;
    static void Reflect(engine::TypeBuilder<StoreReview>& type);

private:
    void OnRequestCompleted(services::ReviewErrorCode code, std::optional<services::ReviewInfo> info);

    static inline engine::Ref<StoreReview> instance_;
    std::shared_ptr<services::ReviewManager> _reviewManager;
};

}  // namespace game
