#include "engine/core/BrowserStorage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {

void BrowserStorage::Sync() {
#if defined(__EMSCRIPTEN__)
    // Module.chibiSyncSaves comes from web/emscripten-pre.js, which also mounted the folder.
    EM_ASM({
        if (Module["chibiSyncSaves"]) Module["chibiSyncSaves"]();
    });
#endif
}

}  // namespace engine
