#pragma once

#include <string>

#include "engine/scene/Object.h"

namespace engine {

// Base of shared content objects that are not in a scene: tables, sprites, materials.
// Assets live from their first load until the process ends; every component that refers
// to one sees the same instance, so a flag changed through one is seen by all.
class Asset : public Object {
public:
    // The name content and saves refer to the asset by.
    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

}  // namespace engine
