/*
 * Makes the Probe component known to the type registry and holds the journal its tests read.
 */
#include "tests/support/Probe.h"

#include "engine/reflect/TypeRegistry.h"

namespace testing_support {

// One list shared by all probes, created on first use; EngineTest::SetUp empties it so entries do
// not carry over between tests.
std::vector<std::string>& Probe::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Probe::Reflect(engine::TypeBuilder<Probe>& type) {
    type.Field("label", &Probe::label)
        .Field("number", &Probe::number)
        .Field("noteUpdates", &Probe::noteUpdates)
        .Field("other", &Probe::other)
        .Field("partner", &Probe::partner)
        .Field("points", &Probe::points)
        .RuntimeField("updates", &Probe::updates)
        .Operation("Ping", &Probe::Ping)
        .Operation("Add", &Probe::Add);
}

void RegisterTestTypes() { engine::TypeRegistry::Add<Probe>("Probe"); }

}  // namespace testing_support
