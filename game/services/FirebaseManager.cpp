#include "game/services/FirebaseManager.h"

#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "services/Services.h"
#include "services/dispatch/MainThreadDispatcher.h"
#include "services/push/PushAnalytics.h"

namespace game {

void FirebaseManager::Awake() {
    if (_instance) {
        duplicate_ = true;
        engine::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    engine::SceneManager::DontDestroyOnLoad(GetGameObject());
    InitializeFirebase();
}

void FirebaseManager::OnDestroy() {
    if (duplicate_) return;
    services::Services::Push().SetTokenReceived(nullptr);
    services::Services::Push().SetMessageReceived(nullptr);
}

void FirebaseManager::InitializeFirebase() {
    // The check completes on the SDK's thread; what follows touches the manager, so it is
    // carried to the main thread first.
    services::Services::Push().CheckAndFixDependencies(
        [self = engine::Ref<FirebaseManager>(this)](services::DependencyStatus status) {
            services::MainThreadDispatcher::Instance().Enqueue([self, status] {
                if (FirebaseManager* manager = self.Get()) manager->OnDependenciesChecked(status);
            });
        });
}

void FirebaseManager::OnDependenciesChecked(services::DependencyStatus status) {
    if (status != services::DependencyStatus::Available) {
        engine::Log::Error(std::string("[FIREBASE] Could not resolve all dependecies: ") +
                           services::DependencyStatusName(status));
        return;
    }
    services::PushAnalytics& push = services::Services::Push();
    _app = push.DefaultAppName();
    push.LogEvent("Analytics test");
    // The handlers run on the SDK's thread and only log; the log is carried to the main
    // thread so its listeners never run on two threads at once.
    const engine::Ref<FirebaseManager> self(this);
    push.SetTokenReceived([self](const std::string& token) {
        services::MainThreadDispatcher::Instance().Enqueue([self, received = !token.empty()] {
            if (FirebaseManager* manager = self.Get(); manager && received) manager->OnTokenReceived("");
        });
    });
    push.SetMessageReceived([self](const services::PushMessage& message) {
        services::MainThreadDispatcher::Instance().Enqueue([self, message] {
            if (FirebaseManager* manager = self.Get()) manager->OnMessageReceived(message);
        });
    });
    engine::Log::Info("Firebase Initialized");
}

void FirebaseManager::OnTokenReceived(const std::string& token) {
    (void)token;  // a secret of the device: never logged, stored or sent by the game
    engine::Log::Info("[FIREBASE] Received a registration token.");
}

void FirebaseManager::OnMessageReceived(const services::PushMessage& message) {
    if (!message.notification) return;
    engine::Log::Info("[FIREBASE] From: {0}, Title: {1}, Text: {2}", message.from, message.notification->title,
                      message.notification->body);
}

void FirebaseManager::Reflect(engine::TypeBuilder<FirebaseManager>& type) {
    type.Property("HasApp", &FirebaseManager::HasApp);
}

}  // namespace game
