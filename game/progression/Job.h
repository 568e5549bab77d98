#pragma once

#include <string>

#include "engine/assets/Sprite.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Ref.h"

namespace game {

// One job of a life-game tribe.
struct Job {
    std::string jobName;
    bool isComplete = false;  // authored; the game never changes it
    engine::Ref<engine::Sprite> jobIcon;
    engine::Ref<engine::Sprite> jobImage;

    static void Reflect(engine::TypeBuilder<Job>& type) {
        type.Field("jobName", &Job::jobName)
            .Field("isComplete", &Job::isComplete)
            .Field("jobIcon", &Job::jobIcon)
            .Field("jobImage", &Job::jobImage);
    }
};

}  // namespace game
