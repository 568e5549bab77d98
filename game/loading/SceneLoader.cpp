/*
 * Start only hands over: the shared loading screen does the rest.
 */
#include "game/loading/SceneLoader.h"

#include "game/loading/LoadingSceneController.h"

namespace game {

void SceneLoader::Start() { LoadingSceneController::Instance().LoadScene("Game"); }

}  // namespace game
