#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Sprite;
}

namespace game {

class TribeData;

// The life game's target of the current run: the tribe table, the chosen tribe and job and
// the opponent, and which icon stands for each. This is the part the gates and crowds read;
// the saved progress, the offers and the results join with the life-game panels.
class LifeGameDataManager : public engine::Component {
public:
    LifeGameDataManager();

    // The live manager, or nullptr when the scene has none.
    static LifeGameDataManager* Instance() { return instance_.Get(); }

    // The target's icon: none without a choice, the tribe's icon in the tribe phase, the
    // job's icon once a job is chosen. None when an index is outside the table.
    engine::Sprite* GetJobIcon() const;
    // The opponent's icon, by the same rules over the opponent's tribe and job.
    engine::Sprite* GetOpponentIcon() const;
    // The card a won run shows: firstIllust, the tribe's image, or the job's image.
    engine::Sprite* GetJobImage() const;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<LifeGameDataManager>& type);

    std::vector<engine::Ref<TribeData>> tribeDatas;
    int choicedTribe = -1;
    int choicedJob = -1;
    int opponentTribe = -1;
    int opponentJob = -1;
    bool isTribeCompleted = false;
    engine::Ref<engine::Sprite> firstIllust;

private:
    const TribeData* Tribe(int index) const;
    static engine::Sprite* JobIcon(const TribeData* tribe, int job);

    static inline engine::Ref<LifeGameDataManager> instance_;
};

}  // namespace game
