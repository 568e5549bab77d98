#pragma once

#include <string>

#include "engine/assets/Sprite.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Ref.h"

namespace game {

// One character of the roster. `Name` is also the save key of its unlock flag and, with
// "isClear" appended, of its clear flag, so names must be unique and never change. The two
// flags are run-time state restored by ChibiTable::LoadData, never written to content.
struct ChibiData {
    ChibiData() = default;
    ChibiData(std::string name, engine::Ref<engine::Sprite> sprite, engine::Ref<engine::Sprite> illustration)
        : Name(std::move(name)), Sprite(sprite), Illustration(illustration) {}

    std::string Name;
    engine::Ref<engine::Sprite> Sprite;
    engine::Ref<engine::Sprite> Illustration;
    bool isUnlocked = false;
    bool isClear = false;

    static void Reflect(engine::TypeBuilder<ChibiData>& type) {
        type.Field("Name", &ChibiData::Name)
            .Field("Sprite", &ChibiData::Sprite)
            .Field("Illustration", &ChibiData::Illustration)
            .RuntimeField("isUnlocked", &ChibiData::isUnlocked)
            .RuntimeField("isClear", &ChibiData::isClear);
    }
};

}  // namespace game
