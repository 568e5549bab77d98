#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "services/push/PushTypes.h"

namespace game {

// Starts the push-messaging and analytics SDK once per run: records the "Analytics test"
// event and logs the registration token's arrival (never its value) and incoming push
// messages. One instance lives for the whole run; a later copy removes itself at creation.
class FirebaseManager : public engine::Component {
public:
    // The live instance, or nullptr.
    static FirebaseManager* Instance() { return _instance.Get(); }

    // Checks the SDK's dependencies; on success subscribes the token and message handlers.
    void InitializeFirebase();
    // Logs that a registration token arrived; the token itself is not kept or shown.
    void OnTokenReceived(const std::string& token);
    // Logs a message with a notification part; others are ignored.
    void OnMessageReceived(const services::PushMessage& message);
    // True once the SDK reported its dependencies available.
    bool HasApp() const { return !_app.empty(); }

    void Awake() override;
    void OnDestroy() override;
    static void Reflect(engine::TypeBuilder<FirebaseManager>& type);

private:
    void OnDependenciesChecked(services::DependencyStatus status);

    static inline engine::Ref<FirebaseManager> _instance;
    std::string _app;
    bool duplicate_ = false;
};

}  // namespace game
