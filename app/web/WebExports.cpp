/*
 * Lets a web page steer the running game through plain C functions: pausing, the online state,
 * saving and script queries each pass straight to the engine or script code. Queries go through
 * Evaluate, which turns both results and failures into text.
 */
#include "app/web/WebExports.h"

#include <exception>
#include <string>

#include "app/script/ScriptExpression.h"
#include "app/script/ScriptLogWatch.h"
#include "engine/core/BrowserStorage.h"
#include "engine/platform/ApplicationState.h"
#include "engine/platform/Reachability.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#define CHIBI_WEB_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define CHIBI_WEB_EXPORT
#endif

namespace {

std::string Evaluate(const char* expression) {
    // `log:TEXT` reads the lines written since the page's previous look.
    static app::ScriptLogWatch log;
    // Caught here so that a bad expression reaches the page as text and no std::exception leaves
    // the C function.
    try {
        return app::ScriptExpression::Parse(expression == nullptr ? "" : expression).Evaluate(log).Display();
    } catch (const std::exception& error) {
        return std::string("error: ") + error.what();
    }
}

}  // namespace

extern "C" {

CHIBI_WEB_EXPORT void chibi_web_pause() { engine::ApplicationState::SetPaused(true); }

CHIBI_WEB_EXPORT void chibi_web_resume() { engine::ApplicationState::SetPaused(false); }

CHIBI_WEB_EXPORT void chibi_web_set_online(int online) { engine::SetBrowserOnline(online != 0); }

CHIBI_WEB_EXPORT void chibi_web_sync_saves() { engine::BrowserStorage::Sync(); }

CHIBI_WEB_EXPORT const char* chibi_web_eval(const char* expression) {
    // Static, because the returned pointer must outlive this call.
    static std::string value;
    value = Evaluate(expression);
    return value.c_str();
}
}
