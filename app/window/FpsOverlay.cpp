/*
 * Creates the read-out lazily and from then on only switches its root object active or inactive.
 */
#include "app/window/FpsOverlay.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/scene/SceneManager.h"

namespace app {

bool FpsOverlay::IsShown() const {
    const engine::GameObject* root = root_.Get();
    return root && root->ActiveSelf();
}

void FpsOverlay::SetShown(bool shown) {
    engine::GameObject* root = root_.Get();
    if (!root) {
        // Hiding something never made needs no work, so the template isn't loaded for it.
        if (!shown) return;
        root = &engine::Instantiate(engine::Resources::LoadTemplate("FpsOverlay"));
        root->SetName("FpsOverlay");
        engine::SceneManager::DontDestroyOnLoad(*root);
        root_ = root;
    }
    root->SetActive(shown);
}

}  // namespace app
