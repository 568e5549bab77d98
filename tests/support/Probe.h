#pragma once

#include <string>
#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"

namespace testing_support {

// A component that writes "<label>.<Hook>" to a shared journal for every lifecycle hook,
// and carries a few authored fields (a number and references) for content and copy tests.
class Probe : public engine::Component {
public:
    static std::vector<std::string>& Journal();

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        if (noteUpdates) Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Ping() { ++pings; }
    void Add(int amount) { number += amount; }

    static void Reflect(engine::TypeBuilder<Probe>& type);

    std::string label = "probe";
    int number = 0;
    bool noteUpdates = false;
    engine::Ref<engine::GameObject> other;
    engine::Ref<Probe> partner;
    std::vector<engine::Ref<engine::Transform>> points;
    int updates = 0;
    int pings = 0;

private:
    void Note(const char* hook) { Journal().push_back(label + "." + hook); }
};

// Registers Probe with the type registry (the fixture does it for every test).
void RegisterTestTypes();

}  // namespace testing_support
