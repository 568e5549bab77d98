// Fuzzes the scenario script reader: splitting lines into words and checking every
// command's arguments (numbers, limits, expressions, comparisons) must end in a script
// error or a well-formed script, never a crash, another exception or a hang. Nothing runs.
#include <cstdint>
#include <sstream>
#include <string_view>

#include "app/script/ScriptDriver.h"
#include "app/script/ScriptError.h"
#include "app/script/ScriptParser.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/GameTypes.h"

// Once for the process, before libFuzzer times any input: the game's types are registered,
// so "call" and "get" lines are checked against them.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    engine::Log::SetEchoToStderr(false);
    engine::Engine::Start();
    game::RegisterGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        app::ScriptParser::Parse(text);
    } catch (const app::ScriptError&) {
        // an unclosed quote: a script error, as it should be
    }
    std::ostringstream out;
    const app::ScriptDriver driver(app::ScriptHost{}, out);
    driver.Check(text);
    return 0;
}
