#include "game/progression/LifeGameDataManager.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/progression/TribeData.h"

namespace game {

LifeGameDataManager::LifeGameDataManager() = default;

void LifeGameDataManager::Awake() { instance_ = this; }

const TribeData* LifeGameDataManager::Tribe(int index) const {
    if (index < 0 || index >= static_cast<int>(tribeDatas.size())) return nullptr;
    return tribeDatas[static_cast<size_t>(index)].Get();
}

engine::Sprite* LifeGameDataManager::JobIcon(const TribeData* tribe, int job) {
    if (!tribe || job < 0 || job >= static_cast<int>(tribe->jobs.size())) return nullptr;
    return tribe->jobs[static_cast<size_t>(job)].jobIcon.Get();
}

engine::Sprite* LifeGameDataManager::GetJobIcon() const {
    const TribeData* tribe = Tribe(choicedTribe);
    if (!tribe) return nullptr;
    if (choicedJob < 0) return tribe->tribeIcon.Get();
    return JobIcon(tribe, choicedJob);
}

engine::Sprite* LifeGameDataManager::GetOpponentIcon() const {
    if (opponentTribe < 0 && opponentJob < 0) return nullptr;
    // Without an opponent tribe the job is one of the chosen tribe's.
    if (opponentTribe < 0) return JobIcon(Tribe(choicedTribe), opponentJob);
    const TribeData* opponent = Tribe(opponentTribe);
    if (opponentJob < 0) return opponent ? opponent->tribeIcon.Get() : nullptr;
    return JobIcon(opponent, opponentJob);
}

engine::Sprite* LifeGameDataManager::GetJobImage() const {
    const TribeData* tribe = Tribe(choicedTribe);
    if (!tribe) return firstIllust.Get();
    if (choicedJob == -1) return tribe->tribeImage.Get();
    if (choicedJob < 0 || choicedJob >= static_cast<int>(tribe->jobs.size())) return nullptr;
    return tribe->jobs[static_cast<size_t>(choicedJob)].jobImage.Get();
}

void LifeGameDataManager::Reflect(engine::TypeBuilder<LifeGameDataManager>& type) {
    type.Field("tribeDatas", &LifeGameDataManager::tribeDatas)
        .Field("firstIllust", &LifeGameDataManager::firstIllust)
        .RuntimeField("choicedTribe", &LifeGameDataManager::choicedTribe)
        .RuntimeField("choicedJob", &LifeGameDataManager::choicedJob)
        .RuntimeField("isTribeCompleted", &LifeGameDataManager::isTribeCompleted);
}

}  // namespace game
