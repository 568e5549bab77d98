/*
 * Polls the save store's failure count every frame until the first failure, then logs the reason
 * and opens the panel; the latch is static, so a component rebuilt by a scene reload stays quiet.
 */
#include "game/core/SaveFailureNotice.h"

#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void SaveFailureNotice::Update() {
    if (shownThisRun_ || engine::SaveStore::WriteFailures() == 0) return;
    shownThisRun_ = true;
    const std::string reason = engine::SaveStore::LastWriteFailure();
    engine::Log::Error("Progress can no longer be saved (" + reason + "); the game goes on and keeps it in memory.");
    // Fill the text before the panel opens, so it appears with its reason.
    if (engine::Text* text = message.Get()) text->text = "Your progress cannot be saved right now.\n" + reason;
    if (engine::GameObject* panel = notice.Get()) panel->SetActive(true);
}

void SaveFailureNotice::Reflect(engine::TypeBuilder<SaveFailureNotice>& type) {
    type.Field("notice", &SaveFailureNotice::notice).Field("message", &SaveFailureNotice::message);
}

}  // namespace game
