#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Asset.h"
#include "game/progression/Job.h"

namespace game {

// One tribe of the life game, a shared table asset: its jobs (the list position is the job
// index), its colour and its pictures.
class TribeData : public engine::Asset {
public:
    std::string tribeName;
    std::vector<Job> jobs;
    engine::Color tribeColor = engine::Color::White();
    engine::Ref<engine::Sprite> tribeIcon;
    engine::Ref<engine::Sprite> tribeImage;

    static void Reflect(engine::TypeBuilder<TribeData>& type) {
        type.Field("tribeName", &TribeData::tribeName)
            .Field("jobs", &TribeData::jobs)
            .Field("tribeColor", &TribeData::tribeColor)
            .Field("tribeIcon", &TribeData::tribeIcon)
            .Field("tribeImage", &TribeData::tribeImage);
    }
};

}  // namespace game
